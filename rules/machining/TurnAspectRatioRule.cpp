/*
 * Compares the radial depth of a turned part with its axial length. MeasureTurnProfile reduces
 * each turn block to its radii and length, and Examine merges these into one set of values for the
 * whole part, which yields at most one finding. The operator and limit it compares with are those
 * last stored by updateRule.
 */
#include "TurnAspectRatioRule.h"

#include "FeaturesOf.h"
#include "TurnAspectRatioResult.h"
#include "TurnProfile.h"

#include <CompareWithLimit.h>
#include <GeomTolerance.h>
#include <MachiningFeatureTypes.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>
#include <RuleParameters.h>

#include <optional>

namespace
{
constexpr UINT kNameId = 18;
constexpr LONG kRatioParameter = 19;

// The radii and the axial length of one turn block's profile.
struct ProfileMeasure
{
    double smallestRadius = 0.0;
    double greatestRadius = 0.0;
    double length = 0.0;
};

// None when the profile has no segments, or no first or last segment.
std::optional<ProfileMeasure> MeasureTurnProfile(const CMfgTurnFeature& feature)
{
    // Owns the segments read below, so their pointers hold only until this function returns.
    const TurnProfile profile(feature);
    const int count = profile.count();
    if (count == 0)
        return std::nullopt;
    const double t = GeomTolerance;
    ProfileMeasure measure;
    for (int i = 0; i < count; ++i)
    {
        const FRProfileSegment* segment = profile.at(i);
        if (!segment)
            continue;
        const double startRadius = profile.radius(StartOf(*segment));
        const double endRadius = profile.radius(EndOf(*segment));
        // Ends whose radii differ by no more than the tolerance count as equal, and the end radius
        // then serves as the larger.
        const bool startLarger = startRadius > endRadius + t;
        const double larger = startLarger ? startRadius : endRadius;
        const double smaller = startLarger ? endRadius : startRadius;
        // The first segment seeds both radii, as a smallest radius left at 0 could never be
        // undercut. If that segment is missing, the check after the loop discards the measure.
        if (i == 0)
        {
            measure.smallestRadius = smaller;
            measure.greatestRadius = larger;
            continue;
        }
        if (larger > measure.greatestRadius + t)
            measure.greatestRadius = larger;
        if (smaller < measure.smallestRadius - t)
            measure.smallestRadius = smaller;
    }

    const FRProfileSegment* first = profile.at(0);
    const FRProfileSegment* last = profile.at(count - 1);
    if (!first || !last)
        return std::nullopt;
    // Projecting onto the axis removes the radial part, so the distances below are purely axial.
    const FRPosition s0 = profile.project(StartOf(*first));
    const FRPosition e0 = profile.project(EndOf(*first));
    const FRPosition s1 = profile.project(StartOf(*last));
    const FRPosition e1 = profile.project(EndOf(*last));
    const auto distance = [](const FRPosition& a, const FRPosition& b) { return (a - b).len(); };
    // The profile may run either way along the axis, so each end of the first segment is paired
    // with each end of the last and the longest distance wins. With the first from 0 to 2 and the
    // last from 10 to 7, m1 is 10, m2 is 8 and the length 10.
    double m1 = distance(s0, s1);
    if (distance(s0, e1) > m1 + t)
        m1 = distance(s0, e1);
    double m2 = distance(e0, s1);
    if (distance(e0, e1) > m2 + t)
        m2 = distance(e0, e1);
    measure.length = m1 > m2 + t ? m1 : m2;
    return measure;
}
} // namespace

TurnAspectRatioRule::TurnAspectRatioRule(QELRuleType_e ruleType)
    : CMachiningRule(ruleType, kNameId, L"turnaspectratiorule.html")
{
}

TurnAspectRatioRule::~TurnAspectRatioRule() = default;

void TurnAspectRatioRule::initializeParamStorage()
{
    ReplaceDoubleParameters(*this, {{kRatioParameter, QelOp_AtLeast}});
}

void TurnAspectRatioRule::updateRule(LONG lengthUnit, LONG angleUnit)
{
    StoreUnitCodes(lengthUnit, angleUnit);
    const CQelParameter<double>* parameter = GetDoubleItem(kRatioParameter);
    // Without a stored value the previous operator and limit stay in force.
    if (!parameter || parameter->m_values.GetSize() < 1)
        return;
    limitOperator = parameter->m_operator;
    // Narrowed to float, so the limit in the comparison and in the message can differ from the
    // entered double in its last digits.
    limitValue = static_cast<float>(parameter->m_values[0]);
}

void TurnAspectRatioRule::Examine(const QELMTDocument& document, QELResultSet& results) const
{
    const double t = GeomTolerance;
    double length = 0.0;
    std::optional<ProfileMeasure> part;
    const std::vector<const CMfgFeature*>& blocks = document.getFeatures(MfgTurnBlock);
    for (const CMfgTurnFeature* feature : FeaturesOf<CMfgTurnFeature>(blocks))
    {
        const std::optional<ProfileMeasure> measure = MeasureTurnProfile(*feature);
        if (!measure)
            continue;
        // The longest single block counts, not the sum: blocks of 30 and 50 give 50.
        if (measure->length > length + t)
            length = measure->length;
        if (!part)
        {
            part = measure;
            continue;
        }
        if (measure->greatestRadius > part->greatestRadius + t)
            part->greatestRadius = measure->greatestRadius;
        if (measure->smallestRadius < part->smallestRadius - t)
            part->smallestRadius = measure->smallestRadius;
    }
    // Leaves before the division when no block could be measured, or when the greatest radius or
    // the length is zero within tolerance.
    if (!part || (part->greatestRadius > -t && part->greatestRadius < t) ||
        (length > -t && length < t))
        return;
    // Radii of 40 and 10 over a length of 60 give 30 / 60 = 0.5.
    const double ratio = (part->greatestRadius - part->smallestRadius) / length;
    const double limit = limitValue;
    // The ratio belongs to the part as a whole, so the finding names no faces.
    if (!CompareWithLimit(limitOperator, limit, ratio))
        results.add(new TurnAspectRatioResult({}, ratio, limit));
}
