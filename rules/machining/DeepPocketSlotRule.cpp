/*
 * Reports pockets and slots that are too deep for the diameter of their tightest corner. That
 * diameter is twice the smallest corner radius of the floor profile or, where the floor gives
 * none, twice the smallest constant side fillet radius. Two radius values carry a meaning on the
 * way: 0 stands for a sharp corner and ends without a finding, while kNoRadius stands for nothing
 * found and sends the check on to the fillets. The depth divided by the diameter is then judged by
 * PassesLimit.
 */
#include "DeepPocketSlotRule.h"

#include "DeepPocketSlotResult.h"
#include "FeaturesOf.h"

#include <CMfgFilletFeature.h>
#include <CMfgMillingFeature.h>
#include <GeomTolerance.h>
#include <MILSheet.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr UINT kNameId = 15;
constexpr CMachiningLimitRule::Limit kRatioLimit = {16, QelOp_AtMost, 3.0};
constexpr int kExaminedTypes[] = {7, 4, 6, 28};
// The largest single-precision value: no radius found.
constexpr double kNoRadius = 3.4028234663852886e38;
// Turns between coedges up to about 5 degrees are not corners.
constexpr double kCornerAngle = 0.0873;
constexpr int kSlotType = 6;
constexpr int kThroughEnd = 3;
constexpr int kMaterialVolume = 2;
constexpr int kConstantRadius = 1;

bool InShell(const FRFaceList& shell, IFace* face)
{
    return shell.Find(face, nullptr);
}

// The smallest radius of the loop's arcs; 0 when an outer loop turns at a sharp corner of
// the judged sense; kNoRadius when neither is found. Slots are judged at a corner only where
// both bottom faces are faces the feature made.
double LoopMinCornerRadius(const CMfgMillingFeature& feature, const MILLoop& loop, bool reversed)
{
    double smallest = kNoRadius;
    const int type = feature.GetType();
    // A through slot and a degenerate loop count as having no radius at all.
    if ((type == kSlotType && feature.GetEndType() == kThroughEnd) || loop.IsDegenerate())
        return smallest;
    const bool outer = loop.IsExternal() == 1;
    FRFaceList shell;
    feature.GetCreatedShellFaces(shell);
    const MILCoEdge* first = loop.GetFirstCoEdge();
    const MILCoEdge* current = first;
    // Walks the ring of coedges until it is back at the first; a circle made of one coedge is its
    // own next and is still read once.
    do
    {
        const MILCoEdge* next = current->GetNext();
        const FRUnitVector endDir = current->GetEndDir();
        const FRUnitVector startDir = next->GetStartDir();
        bool judged = true;
        if (type == kSlotType)
        {
            IFace* before = current->GetPartFace();
            IFace* after = next->GetPartFace();
            // Without both faces the corner cannot be judged, and the walk ends with the radius
            // found so far.
            if (!before || !after)
                return smallest;
            judged = InShell(shell, before) && InShell(shell, after);
        }
        double turn = 0.0;
        if (judged && FRVector::angle(endDir, startDir, turn, 1) && std::abs(turn) > kCornerAngle)
        {
            const FRUnitVector normal = loop.GetFace()->GetNormal(current->GetEndPos());
            const FRUnitVector bend = (endDir * startDir).normalize();
            // With the normal along +z, a turn from +x to +y bends along +z and counts as convex.
            // In an outer loop that sets 0, unless the feature is reversed, where the opposite
            // turn does.
            const bool convex = (bend % normal) > 0.0;
            if (outer && convex != reversed)
                smallest = 0.0;
        }
        MILCurveType curveType = MIL_CURVE_NONE;
        FRPosition centre;
        FRUnitVector axis;
        double radius = 0.0;
        // A positive radius never replaces the 0 of a sharp corner, as it must be smaller to be
        // taken.
        if (current->GetCurve().GetType(curveType) && curveType == MIL_CURVE_CIRCLE &&
            current->GetCurve().GetCircleParams(centre, axis, radius) && radius < smallest)
            smallest = radius;
        current = next;
    } while (current != first);
    return smallest;
}

// Only the first face of the floor profile is read.
double BottomProfileMinRadius(const CMfgMillingFeature& feature, bool reversed)
{
    double smallest = kNoRadius;
    const MILSheetFace* face = feature.GetBottomProfileSheet().GetFirstFace();
    if (!face)
        return smallest;
    // Inner loops count as well, but only through their arcs, since sharp corners are judged in
    // outer loops alone.
    for (int i = 0; i < face->GetLoopCount(); ++i)
        smallest = std::min(smallest, LoopMinCornerRadius(feature, *face->GetLoop(i), reversed));
    return smallest;
}

// Twice the smallest radius of the constant-radius side fillets; twice kNoRadius when none
// qualifies. A negative radius counts by its size.
double SideFilletDiameter(const CMfgMillingFeature& feature)
{
    double smallest = kNoRadius;
    CMfgList<CMfgObject*> fillets;
    feature.GetSideFillets(fillets);
    for (int i = 0; i < fillets.GetCount(); ++i)
    {
        const auto* fillet = dynamic_cast<const CMfgFilletFeature*>(fillets.GetAt(i)->value);
        if (!fillet || fillet->GetGeomType() != kConstantRadius ||
            fillet->GetAngleType() != kConstantRadius || fillet->GetParamSize() < 1)
            continue;
        // Sized by the fillet's own count, since GetParameters is given no length; the check above
        // makes sure there is a first value.
        std::vector<double> parameters(static_cast<std::size_t>(fillet->GetParamSize()));
        fillet->GetParameters(parameters.data());
        double radius = parameters.front();
        if (radius < GeomTolerance)
            radius = -radius;
        smallest = std::min(smallest, radius);
    }
    return 2.0 * smallest;
}
} // namespace

DeepPocketSlotRule::DeepPocketSlotRule(QELRuleType_e ruleType)
    : CMachiningLimitRule(ruleType, kNameId, L"deeppocketslotrule.html", kRatioLimit)
{
}

DeepPocketSlotRule::~DeepPocketSlotRule() = default;

void DeepPocketSlotRule::Examine(const QELMTDocument& document, QELResultSet& results) const
{
    // Findings are added type by type, in the order of kExaminedTypes.
    for (int type : kExaminedTypes)
    {
        const std::vector<const CMfgFeature*>& features = document.getFeatures(type);
        for (const CMfgMillingFeature* feature : FeaturesOf<CMfgMillingFeature>(features))
            results.add(CheckPocketDepthRatio(*feature));
    }
}

QELResult* DeepPocketSlotRule::CheckPocketDepthRatio(const CMfgMillingFeature& feature) const
{
    if (feature.GetBottomProfileSheet().isNULL())
        return nullptr;
    const bool reversed = feature.GetVolumeType() == kMaterialVolume;
    double diameter = 2.0 * BottomProfileMinRadius(feature, reversed);
    // Without a floor radius the diameter is twice kNoRadius, about 6.8e38, which a double still
    // holds and which exceeds kNoRadius, so the fillets decide.
    if (diameter > kNoRadius)
        diameter = SideFilletDiameter(feature);
    // A sharp floor corner arrives here as 0; leaving now also keeps a zero divisor out of the
    // ratio.
    if (diameter < GeomTolerance)
        return nullptr;
    // A depth of 0.04 with a smallest radius of 0.005 gives 0.04 / 0.01 = 4, above the default
    // limit of 3. With no radius from floor or fillets the divisor is about 6.8e38, so the ratio
    // is practically 0 and passes that limit.
    const double ratio = feature.GetMaxDepth() / diameter;
    if (PassesLimit(ratio))
        return nullptr;
    return new DeepPocketSlotResult(QELMTDocument::getFeatureFaces(&feature), ratio, limitValue);
}
