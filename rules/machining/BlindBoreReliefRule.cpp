#include "BlindBoreReliefRule.h"

#include "BlindBoreReliefResult.h"
#include "FeaturesOf.h"
#include "TurnProfile.h"

#include <GeomTolerance.h>
#include <MachiningFeatureTypes.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>

#include <algorithm>

namespace
{
constexpr UINT kNameId = 22;
constexpr CMachiningLimitRule::Limit kReliefLimit = {23, QelOp_AtLeast, 25.0};
// The kernel's location types of the turn blocks that are bores closed at one end.
constexpr int kBlindBoreLocations[] = {2, 7, 8};
// Diameters and lengths below this are no diameter and no relief.
constexpr double kSmallest = 1e-6;

bool IsBlindBore(const CMfgTurnFeature& feature)
{
    return std::ranges::find(kBlindBoreLocations, feature.GetFeatureLocationType()) !=
           std::end(kBlindBoreLocations);
}

// The direction along the axis from the profile's first segment to its last: the first
// pair of their ends' projections that differ; zero when all pairs coincide.
FRUnitVector ProfileDirection(const TurnProfile& profile)
{
    const FRProfileSegment* first = profile.at(0);
    const FRProfileSegment* last = profile.at(profile.count() - 1);
    if (!first || !last)
        return {};
    const FRPosition s0 = profile.project(StartOf(*first));
    const FRPosition e0 = profile.project(EndOf(*first));
    const FRPosition s1 = profile.project(StartOf(*last));
    const FRPosition e1 = profile.project(EndOf(*last));
    const std::pair<FRPosition, FRPosition> pairs[] = {{s1, s0}, {e1, s0}, {s1, e0}, {e1, e0}};
    for (const auto& [to, from] : pairs)
    {
        if (!(to == from))
            return (to - from).normalize();
    }
    return {};
}

bool TouchesAxis(const TurnProfile& profile, const FRProfileSegment* segment)
{
    return segment && (profile.radius(StartOf(*segment)) < kSmallest ||
                       profile.radius(EndOf(*segment)) < kSmallest);
}

// The profile is closed where its last segment, or else its first, reaches the axis.
bool IsClosedAtAxis(const TurnProfile& profile)
{
    const FRProfileSegment* last = profile.at(profile.count() - 1);
    if (!last)
        return false;
    return TouchesAxis(profile, last) || TouchesAxis(profile, profile.at(0));
}

// The diameter at the end of a straight segment that runs along the axis in the scan's
// direction d (at its start when it runs against it); none for any other segment.
std::optional<double> EndDiameter(const TurnProfile& profile, const FRProfileSegment& segment,
                                  const FRUnitVector& d)
{
    if (segment.GetCurveType() != FR_CURVE_STRAIGHT)
        return std::nullopt;
    const FRPosition start = StartOf(segment);
    const FRPosition end = EndOf(segment);
    const FRVector along = profile.project(end) - profile.project(start);
    if (along.is_zero())
        return std::nullopt;
    const double c = dot(along.normalize(), d);
    const double t = GeomTolerance;
    if (c > 1 - t && c < 1 + t)
        return 2 * profile.radius(end);
    if (c > -1 - t && c < -1 + t)
        return 2 * profile.radius(start);
    return std::nullopt;
}

// The axial length of a straight, axis-parallel segment narrower than the bore diameter;
// 0 for any other segment.
double ReliefLength(const TurnProfile& profile, const FRProfileSegment& segment, double bore)
{
    if (segment.GetCurveType() != FR_CURVE_STRAIGHT)
        return 0.0;
    const FRPosition start = StartOf(segment);
    const FRPosition end = EndOf(segment);
    const FRVector along = profile.project(end) - profile.project(start);
    if (along.is_zero())
        return 0.0;
    const double t = GeomTolerance;
    const double startRadius = profile.radius(start);
    const double endRadius = profile.radius(end);
    if (!(endRadius + t > startRadius && startRadius > endRadius - t) ||
        !(2 * startRadius < bore + t))
        return 0.0;
    return along.len();
}
} // namespace

BlindBoreReliefRule::BlindBoreReliefRule(QELRuleType_e ruleType)
    : CMachiningLimitRule(ruleType, kNameId, L"turnborereliefrule.html", kReliefLimit)
{
}

BlindBoreReliefRule::~BlindBoreReliefRule() = default;

// A scan that reports ends the bore's examination; one that passes lets the other way look.
void BlindBoreReliefRule::Examine(const QELMTDocument& document, QELResultSet& results) const
{
    const std::vector<const CMfgFeature*>& blocks = document.getFeatures(MfgTurnBlock);
    for (const CMfgTurnFeature* feature : FeaturesOf<CMfgTurnFeature>(blocks))
    {
        if (!IsBlindBore(*feature))
            continue;
        const int findings = results.getNumResults();
        ScanBoreRelief(*feature, true, document, results);
        if (results.getNumResults() == findings)
            ScanBoreRelief(*feature, false, document, results);
    }
}

void BlindBoreReliefRule::ScanBoreRelief(const CMfgTurnFeature& feature, bool forward,
                                         const QELMTDocument& document, QELResultSet& results) const
{
    const TurnProfile profile(feature);
    const int count = profile.count();
    if (count == 0)
        return;
    FRUnitVector d = ProfileDirection(profile);
    if (!forward)
        d = FRUnitVector(-d);
    if (!IsClosedAtAxis(profile))
        return;

    const int step = forward ? 1 : -1;
    const int first = forward ? 0 : count - 1;
    const auto inScan = [count](int i) { return i >= 0 && i < count; };
    const double t = GeomTolerance;
    double bore = 0.0;
    for (int i = first; inScan(i); i += step)
    {
        const FRProfileSegment* segment = profile.at(i);
        if (!segment)
            continue;
        const std::optional<double> diameter = EndDiameter(profile, *segment, d);
        if (!diameter)
            continue;
        // Where the bore widens, the narrower bore before it goes on.
        if (bore > kSmallest + t && *diameter > bore + t)
            continue;
        bore = *diameter;
        if (bore < kSmallest)
            continue;
        for (int j = i + step; inScan(j); j += step)
        {
            const FRProfileSegment* relief = profile.at(j);
            if (!relief)
                continue;
            const double length = ReliefLength(profile, *relief, bore);
            if (length >= kSmallest)
            {
                AddReliefFinding(*segment, *relief, length / bore * 100.0, document, results);
                break;
            }
        }
    }
}

void BlindBoreReliefRule::AddReliefFinding(const FRProfileSegment& bore,
                                           const FRProfileSegment& relief, double reliefValue,
                                           const QELMTDocument& document,
                                           QELResultSet& results) const
{
    if (PassesLimit(reliefValue))
        return;
    std::vector<QELEntityId> faces = document.getProfileFaces(&bore);
    const std::vector<QELEntityId> reliefFaces = document.getProfileFaces(&relief);
    faces.insert(faces.end(), reliefFaces.begin(), reliefFaces.end());
    results.add(new BlindBoreReliefResult(faces, reliefValue, limitValue));
}
