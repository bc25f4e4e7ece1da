/*
 * Reports holes and milled features that a tool cannot reach, by casting rays from the feature
 * back out of the part and looking for the feature's own body in the way. execute checks the
 * document and hands a ToolAccess, which does the casting, to Examine, which walks the feature
 * types in a fixed order. Holes are probed with one ray of a given hit radius, milled features
 * with rays from their profile, and open slots around a plain island with rays out of the island's
 * walls. A finding is held by a unique_ptr until release gives it to the result set.
 */
#include "MillNAccessibleFeatsRule.h"

#include "FeaturesOf.h"
#include "HoleParts.h"
#include "MillNAccessibleFeatsResult.h"
#include "ToolAccess.h"

#include <CMfgCounterBoreHole.h>
#include <CMfgCounterDrillHole.h>
#include <CMfgCounterSunkHole.h>
#include <CMfgMillingFeature.h>
#include <CMfgSimpleHole.h>
#include <CMfgTaperHole.h>
#include <CompareWithLimit.h>
#include <GeomTolerance.h>
#include <MILFace.h>
#include <MILSheet.h>
#include <MOD_FACE.h>
#include <NormalizeVector.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>

#include <memory>
#include <span>

namespace
{
constexpr UINT kNameId = 17;
constexpr double kProbeOffset = 0.001;
// Shares of the hole's radius that serve as hit radius: a plain hole of radius 10 is probed at
// 9.5, while a simple hole of diameter 20 is probed at 0.5 * 20 / 2 = 5.
constexpr double kHoleRadiusShare = 0.95;
constexpr double kSimpleHoleRadiusShare = 0.5;
constexpr double kWallRayOffset = 0.01;
constexpr double kStraightAngle = 3.14159265;
constexpr double kRightAngle = 1.570796325;
constexpr int kFlatEnd = 1;
constexpr int kThroughEnd = 3;
constexpr int kSlotType = 6;
constexpr int kMaterialVolume = 2;

using Finding = std::unique_ptr<QELResult>;

FRVector FeatureAxis(const CMfgFeature& feature)
{
    double axis[3] = {0.0, 0.0, 0.0};
    feature.GetAxis(axis);
    return FRVector(axis);
}

Finding FindingOn(const CMfgFeature& feature)
{
    return std::make_unique<MillNAccessibleFeatsResult>(QELMTDocument::getFeatureFaces(&feature));
}

// One ray from just outside the hole's entry, back out along its axis.
bool IsHoleBlocked(const ToolAccess& access, const CMfgFeature& feature, const FRPosition& entry,
                   const FRVector& axis, double hitRadius)
{
    // The axis leads into the hole, so minus axis leads out. With axis (0,0,1) and the entry at z
    // = 0, the ray begins at z = -0.001 and runs towards lower z; starting on the face itself
    // could count that face as a hit.
    const FRPosition start = entry - FRUnitVector(axis) * kProbeOffset;
    const double point[3] = {start.x(), start.y(), start.z()};
    double direction[3] = {-axis.x(), -axis.y(), -axis.z()};
    return !access.AreRaysClearOfBody(ToolAccess::GetFeatureBody(&feature), 1, point, direction,
                                      hitRadius);
}

// Rays from the profile's sample points along `direction`; false when the profile is
// missing, so that a shape that cannot be read is never reported.
bool IsProfileBlocked(const ToolAccess& access, const CComPtr<IBody>& body,
                      const FRBODYREF& profile, const FRVector& offsetDirection,
                      const FRVector& direction)
{
    const MILSheetFace* face = profile.GetFirstFace();
    if (!face)
        return false;
    const double offset[3] = {offsetDirection.x(), offsetDirection.y(), offsetDirection.z()};
    // Points are packed as x, y, z, so 12 values make 4 rays, and one call casts them all in the
    // same direction.
    const std::vector<double> points = ToolAccess::GetProfileSamplePoints(*face, offset);
    double rayDirection[3] = {direction.x(), direction.y(), direction.z()};
    return !access.AreRaysClearOfBody(body, static_cast<int>(points.size() / 3), points.data(),
                                      rayDirection, GeomTolerance);
}

// A finding when the feature, read with the given axis, cannot be reached from its top
// profile (nor, for a through slot, from its floor); null when it can.
Finding TestMillingAccess(const ToolAccess& access, const CMfgMillingFeature& feature,
                          const FRVector& axis)
{
    // Null here means no finding, not that a ray came through: volume type 2 and a feature without
    // a top profile are not probed.
    if (feature.GetVolumeType() == kMaterialVolume)
        return nullptr;
    const FRBODYREF top = feature.GetTopProfileSheet();
    if (!top.GetFirstFace())
        return nullptr;
    const CComPtr<IBody> body = ToolAccess::GetFeatureBody(&feature);
    // The axis points down into the feature, so the sample points are shifted that way and the
    // rays go back up against it. The floor test below reverses both and runs only when the top is
    // blocked, so a through slot is reported only if both sides are. Without a bottom profile the
    // verdict from the top stands.
    bool blocked = IsProfileBlocked(access, body, top, axis, -axis);
    if (blocked && feature.GetEndType() == kThroughEnd && feature.GetType() == kSlotType)
    {
        const FRBODYREF bottom = feature.GetBottomProfileSheet();
        if (bottom.GetFirstFace())
            blocked = IsProfileBlocked(access, body, bottom, -axis, axis);
    }
    return blocked ? FindingOn(feature) : nullptr;
}

// The finding of the feature itself when neither it nor any other interpretation of its
// region can be reached; null otherwise.
Finding TestWithInterpretations(const ToolAccess& access, const CMfgMillingFeature& feature)
{
    Finding finding = TestMillingAccess(access, feature, FeatureAxis(feature));
    if (!finding)
        return nullptr;
    for (const CMfgMillingFeature* other = feature.GetNextInterpretation(); other;
         other = other->GetNextInterpretation())
    {
        // One interpretation that gives no finding clears the feature, including one that
        // TestMillingAccess does not probe. The finding is about the feature passed in, so what
        // the others return is thrown away.
        if (!TestMillingAccess(access, *other, FeatureAxis(*other)))
            finding.reset();
    }
    return finding;
}

std::vector<CComPtr<IFace>> FacesOf(const FRFaceList& list)
{
    std::vector<CComPtr<IFace>> faces;
    for (int i = 0; i < list.GetCount(); ++i)
        faces.emplace_back(list.GetAt(i));
    return faces;
}

int CountOf(int (CMfgMillingFeature::*fillets)(CMfgList<CMfgObject*>&) const,
            const CMfgMillingFeature& feature)
{
    CMfgList<CMfgObject*> list;
    return (feature.*fillets)(list);
}

bool AngleIs(const FRVector& a, const FRVector& b, double expected)
{
    double angle = 0.0;
    return FRVector::angle(a, b, angle, 1) && CompareWithLimit(QelOp_Equal, expected, angle);
}

// The island's walls when the feature is an open slot with one plain island standing on the
// slot's floor with straight walls; empty otherwise.
std::vector<CComPtr<IFace>> IslandWalls(const CMfgMillingFeature& slot)
{
    // Each check that fails gives an empty list, which sends the slot to the ordinary profile test
    // in CheckIslandFeatureAccess. More than one island, an island with child features or end
    // faces of its own, and a fillet on either feature all lead there.
    if (!slot.IsOpenSlotWithIsland())
        return {};
    CMfgList<CMfgObject*> islands;
    if (slot.GetIslands(islands) != 1)
        return {};
    const auto* island = dynamic_cast<const CMfgMillingFeature*>(islands.GetAt(0)->value);
    if (!island || island->NumChildFeatures() != 0)
        return {};
    FRFaceList ends;
    island->GetCreatedEndFaces(ends);
    if (ends.GetCount() > 0)
        return {};
    for (const CMfgMillingFeature* feature : {&slot, island})
        for (auto fillets :
             {&CMfgMillingFeature::GetBottomFillets, &CMfgMillingFeature::GetTopFillets,
              &CMfgMillingFeature::GetSideFillets})
            if (CountOf(fillets, *feature) != 0)
                return {};
    FRFaceList shell;
    island->GetCreatedShellFaces(shell);
    std::vector<CComPtr<IFace>> walls = FacesOf(shell);
    const FRUnitVector axis(FeatureAxis(slot));

    // Some face next to one of the walls must be planar and face against the axis: with axis
    // (0,0,-1) the floor's normal is (0,0,1) and the angle is pi. One such neighbour of any wall
    // is enough; an island without walls finds none and is turned down here.
    bool floor = false;
    for (IFace* wall : walls)
    {
        std::vector<MOD_FACE> neighbours;
        MILFace(wall).GetAdjFaces(neighbours);
        for (const MOD_FACE& neighbour : neighbours)
        {
            FRUnitVector normal;
            floor =
                floor || (neighbour.planar_normal(normal) && AngleIs(normal, axis, kStraightAngle));
        }
    }
    if (!floor)
        return {};
    for (IFace* wall : walls)
    {
        const MILSurfaceType type = MILFace(wall).GetSimplifiedSurfaceType2();
        FRUnitVector normal;
        MOD_FACE(wall).planar_normal(normal);
        // A flat wall is straight when its normal is at a right angle to the axis, while an
        // extrusion or cone surface is compared with angle 0. Another surface type, or one wall
        // that fails, rejects the whole island.
        const bool straight = type == MIL_SURF_PLANE ? AngleIs(normal, axis, kRightAngle)
                              : type == MIL_SURF_EXTRUSION || type == MIL_SURF_CONE
                                  ? AngleIs(normal, axis, 0.0)
                                  : false;
        if (!straight)
            return {};
    }
    return walls;
}

// Rays out of each wall, 0.01 off its corners and an inner point, along its normal.
bool AreIslandWallsBlocked(const ToolAccess& access, const std::vector<CComPtr<IFace>>& walls)
{
    CComPtr<IBody> body;
    if (walls.empty() || FAILED(walls.front()->GetBody(&body)) || !body)
        return false;
    for (IFace* wall : walls)
    {
        const MOD_FACE face(wall);
        FRUnitVector normal;
        face.planar_normal(normal);
        double direction[3] = {normal.x(), normal.y(), normal.z()};
        // A wall without a usable normal is skipped, since it gives no direction for a ray.
        if (!NormalizeVector(direction[0], direction[1], direction[2]))
            continue;
        std::vector<FRPosition> points;
        face.all_vertices(points);
        FRPosition inner;
        if (face.get_point_on_face(inner))
            points.push_back(inner);
        for (const FRPosition& point : points)
        {
            // Moved off the wall so that the ray does not begin on it: with normal (1,0,0) a
            // corner at x = 5 gives 5.01.
            const FRPosition start = point + normal * kWallRayOffset;
            const double base[3] = {start.x(), start.y(), start.z()};
            // A fresh copy for each ray keeps direction unchanged for the next point, whatever the
            // call does with its argument.
            double along[3] = {direction[0], direction[1], direction[2]};
            if (!access.AreRaysClearOfBody(body, 1, base, along, GeomTolerance))
                return true;
        }
    }
    return false;
}
} // namespace

MillNAccessibleFeatsRule::MillNAccessibleFeatsRule(QELRuleType_e ruleType)
    : CMachiningRuleBase(ruleType, kNameId, L"inaccessiblefeatsrule.html")
{
}

MillNAccessibleFeatsRule::~MillNAccessibleFeatsRule() = default;

void MillNAccessibleFeatsRule::initializeParamStorage() {}

// Gives -5 for a null argument, -4 for an unsuitable document and -3 for an inactive rule. The
// model is looked up before m_active, so an inactive rule without a model gives -4.
LONG MillNAccessibleFeatsRule::execute(const QELDocument*& document, QELResultSet*& resultSet) const
{
    if (!document || !resultSet)
        return -5;
    const auto* machining = dynamic_cast<const QELMTDocument*>(document);
    if (!machining)
        return -4;
    const CComPtr<IModelDoc2> host = machining->getVODoc();
    if (!host)
        return -4;
    CComQIPtr<IModelDoc> modelDoc(host);
    if (!modelDoc)
        return -4;
    if (!m_active)
        return -3;
    if (!machining->isValid())
        return -4;
    // The ToolAccess temporary lives until Examine returns, and the model pointer is a local, so
    // the rule itself keeps no hold on the model between runs.
    Examine(*machining, ToolAccess(CComPtr<IModelDoc>(modelDoc)), *resultSet);
    return 0;
}

// The type number and the class or method on the same line have to agree, because the class
// decides which diameter is read. Type 6 gets its own check for the sake of islands.
void MillNAccessibleFeatsRule::Examine(const QELMTDocument& document, const ToolAccess& access,
                                       QELResultSet& results) const
{
    CheckHoleAccess(document.getFeatures(1), access, results);
    CheckHoleChainAccess(document.getFeatures(2), access, results);
    CheckCompoundHoleAccess<CMfgCounterBoreHole>(document.getFeatures(11), access, results);
    CheckCompoundHoleAccess<CMfgCounterDrillHole>(document.getFeatures(12), access, results);
    CheckCompoundHoleAccess<CMfgCounterSunkHole>(document.getFeatures(13), access, results);
    CheckSimpleHoleAccess(document.getFeatures(14), access, results);
    CheckCompoundHoleAccess<CMfgTaperHole>(document.getFeatures(15), access, results);
    CheckMillingFeatureAccess(document.getFeatures(7), access, results);
    CheckMillingFeatureAccess(document.getFeatures(4), access, results);
    CheckIslandFeatureAccess(document.getFeatures(6), access, results);
}

void MillNAccessibleFeatsRule::CheckHoleAccess(const std::vector<const CMfgFeature*>& holes,
                                               const ToolAccess& access,
                                               QELResultSet& results) const
{
    for (const CMfgHoleFeature* hole : FeaturesOf<CMfgHoleFeature>(holes))
    {
        if (IsHoleBlocked(access, *hole, hole->GetFeatureLowerMaxExtent(), FeatureAxis(*hole),
                          kHoleRadiusShare * hole->GetRadius()))
            results.add(FindingOn(*hole).release());
    }
}

// Only chains of exactly one plain hole are probed; any other chain is passed over and the
// walk goes on.
void MillNAccessibleFeatsRule::CheckHoleChainAccess(const std::vector<const CMfgFeature*>& chains,
                                                    const ToolAccess& access,
                                                    QELResultSet& results) const
{
    SingleHoleCast asSingleHole;
    for (const CMfgHoleChain* chain : FeaturesOf<CMfgHoleChain>(chains))
    {
        const std::span<CMfgObject* const> members = chain->members();
        if (members.size() != 1)
            continue;
        // The radius comes from the sole member, while the entry and the axis come from the chain.
        const CMfgHoleFeature* member = asSingleHole(members.front());
        if (!member)
            continue;
        if (IsHoleBlocked(access, *chain, chain->GetChainLowerMaxExtent(), FeatureAxis(*chain),
                          kHoleRadiusShare * member->GetRadius()))
            results.add(FindingOn(*chain).release());
    }
}

namespace
{
// Overload resolution prefers this to the template below, so a counterbore is measured by its
// bore. Both stand before CheckCompoundHoleAccess, whose call has to find them by name.
double ProbedDiameter(const CMfgCounterBoreHole& hole)
{
    return hole.GetBoreDiameter();
}

template <class Hole>
double ProbedDiameter(const Hole& hole)
{
    return hole.GetHoleDiameter();
}
} // namespace

template <class Hole>
void MillNAccessibleFeatsRule::CheckCompoundHoleAccess(const std::vector<const CMfgFeature*>& holes,
                                                       const ToolAccess& access,
                                                       QELResultSet& results) const
{
    for (const Hole* hole : FeaturesOf<Hole>(holes))
    {
        if (IsHoleBlocked(access, *hole, hole->GetChainLowerMaxExtent(), FeatureAxis(*hole),
                          kHoleRadiusShare * ProbedDiameter(*hole) / 2.0))
            results.add(FindingOn(*hole).release());
    }
}

// A simple hole of one member that is blocked at its entry may still be drilled from its
// other end.
void MillNAccessibleFeatsRule::CheckSimpleHoleAccess(const std::vector<const CMfgFeature*>& holes,
                                                     const ToolAccess& access,
                                                     QELResultSet& results) const
{
    for (const CMfgSimpleHole* hole : FeaturesOf<CMfgSimpleHole>(holes))
    {
        const FRVector axis = FeatureAxis(*hole);
        const double radius = kSimpleHoleRadiusShare * hole->GetHoleDiameter() / 2.0;
        bool blocked = IsHoleBlocked(access, *hole, hole->GetChainLowerMaxExtent(), axis, radius);
        // Taking the upper extent and reversing the axis shoots the ray out of the far end: with
        // axis (0,0,1) and the ends at 0 and 20, the first ray starts at -0.001 going down and the
        // second at 20.001 going up.
        if (blocked && hole->members().size() == 1)
            blocked = IsHoleBlocked(access, *hole, hole->GetChainUpperMaxExtent(), -axis, radius);
        if (blocked)
            results.add(FindingOn(*hole).release());
    }
}

void MillNAccessibleFeatsRule::CheckMillingFeatureAccess(
    const std::vector<const CMfgFeature*>& features, const ToolAccess& access,
    QELResultSet& results) const
{
    for (const CMfgMillingFeature* feature : FeaturesOf<CMfgMillingFeature>(features))
    {
        if (!feature->IsExtrude())
        {
            results.add(nullptr);
            continue;
        }
        // A feature reported here skips the draft step, so it is not reported twice.
        if (Finding finding = TestWithInterpretations(access, *feature))
        {
            results.add(finding.release());
            continue;
        }
        // A drafted feature: one that ends flat cannot be milled with a straight tool, and
        // one through the part is tried from the side that its draft opens to. The reversed
        // axis is used here only; the document's feature keeps its own.
        const FRVector axis = FeatureAxis(*feature);
        const double draft = feature->GetDraftAngle();
        Finding finding;
        // Draft within GeomTolerance of zero counts as none and gives no finding. A flat end with
        // more is reported without casting a ray, while a through feature is probed with the axis
        // turned round for positive draft and as it stands for negative.
        if (feature->GetEndType() == kFlatEnd && draft > GeomTolerance)
            finding = FindingOn(*feature);
        else if (feature->GetEndType() == kThroughEnd && draft > GeomTolerance)
            finding = TestMillingAccess(access, *feature, -axis);
        else if (feature->GetEndType() == kThroughEnd && draft < -GeomTolerance)
            finding = TestMillingAccess(access, *feature, axis);
        if (finding)
            results.add(finding.release());
    }
}

// Every open slot with a plain island is judged by its island's walls on its own; the other
// slots as the milled features are, without the draft step.
void MillNAccessibleFeatsRule::CheckIslandFeatureAccess(
    const std::vector<const CMfgFeature*>& features, const ToolAccess& access,
    QELResultSet& results) const
{
    for (const CMfgMillingFeature* feature : FeaturesOf<CMfgMillingFeature>(features))
    {
        // The walls alone decide for such a slot: if they are clear, the slot's profile is not
        // tried. The result names only the walls, not the rest of the slot's faces.
        const std::vector<CComPtr<IFace>> walls = IslandWalls(*feature);
        if (!walls.empty())
        {
            if (AreIslandWallsBlocked(access, walls))
            {
                std::vector<QELEntityId> ids;
                for (IFace* wall : walls)
                    ids.emplace_back(wall);
                results.add(new MillNAccessibleFeatsResult(ids));
            }
            continue;
        }
        if (Finding finding = TestWithInterpretations(access, *feature))
            results.add(finding.release());
    }
}
