/*
 * Measures clear distances from a hole's rim to another hole or to an edge, and gathers the entity
 * ids that a finding points at. Both distance methods start from a planar start face, take the
 * axis point and subtract the radius chosen by EffectiveHoleRadius. An empty optional means the
 * pair cannot be measured, which differs from a distance of zero.
 */
#include "HoleUtils.h"

#include <MILEdge.h>
#include <MILFace.h>
#include <MILSurface.h>
#include <MOD_FACE.h>
#include <QELSMDocument.h>

namespace
{
// The hole's start face when it is a plane; a null face otherwise.
MOD_FACE PlanarStartFace(const SMFRHole& hole)
{
    const MOD_FACE face(hole.GetStartSupportFace());
    if (face.isNULL() || face.analytic_type() != MIL_SURF_PLANE)
        return {};
    return face;
}

FRPosition AxisPosition(const SMFRHole& hole)
{
    double position[3] = {};
    hole.GetAxisPos(position);
    return FRPosition(position);
}

FRVector AxisDirection(const SMFRHole& hole)
{
    double direction[3] = {};
    hole.GetHoleAxis(direction);
    return FRVector(direction);
}

void AppendLateralFaceIds(const SMFRFeature* feature, std::vector<QELEntityId>& out)
{
    const std::vector<QELEntityId> faces = QELSMDocument::GetLateralFeatureFaces(feature);
    out.insert(out.end(), faces.begin(), faces.end());
}
} // namespace

// Picks the radius by feature type: the bore for a counterbore, the sink for a countersink, the
// hole radius for a plain hole. A null feature, another type or a failed cast gives 0.0, so a
// distance would then be measured from the axis.
double HoleUtils::EffectiveHoleRadius(const SMFRFeature* feature) const
{
    if (!feature)
        return 0.0;
    if (feature->IsATypeOf(SMFR_HOLE))
        if (const auto* hole = dynamic_cast<const SMFRHole*>(feature))
            return hole->GetHoleRadius();
    if (feature->IsATypeOf(SMFR_COUNTERBORE_HOLE))
        if (const auto* hole = dynamic_cast<const SMFRCounterBoreHole*>(feature))
            return hole->GetBoreRadius();
    if (feature->IsATypeOf(SMFR_COUNTERSUNK_HOLE))
        if (const auto* hole = dynamic_cast<const SMFRCounterSunkHole*>(feature))
            return hole->GetSinkRadius();
    return 0.0;
}

// Not symmetric: the first hole's start face must be planar, and the second hole may start or end
// on it. Swapping the arguments can turn a distance into an empty result.
std::optional<double> HoleUtils::HoleToHoleDistance(const SMFRHole* hole1,
                                                    const SMFRHole* hole2) const
{
    if (!hole1 || !hole2)
        return std::nullopt;
    const MOD_FACE holeStartSupportFace = PlanarStartFace(*hole1);
    if (holeStartSupportFace.isNULL())
        return std::nullopt;
    const MILFace start(holeStartSupportFace);
    const MOD_FACE startFace(hole2->GetStartSupportFace());
    const MOD_FACE endFace(hole2->GetEndSupportFace());
    if (!(start == MILFace(startFace)) && !(start == MILFace(endFace)))
        return std::nullopt;
    const double r1 = EffectiveHoleRadius(hole1);
    const double r2 = EffectiveHoleRadius(hole2);
    const FRPosition refPoint1 = AxisPosition(*hole1);
    const FRPosition refPoint2 = AxisPosition(*hole2);
    // Measuring to the second hole's axis line, not to its axis point, keeps a different depth
    // along that axis out of the distance. With axes 0.010 apart and radii 0.003 and 0.002 the
    // result is 0.005; overlapping rims give a negative value.
    const FRPosition projPosOnAxis = refPoint1.project(refPoint2, AxisDirection(*hole2));
    return refPoint1.distance(projPosOnAxis) - r1 - r2;
}

std::optional<double> HoleUtils::HoleToEdgeDistance(const SMFRHole* hole,
                                                    const MOD_EDGE& edge) const
{
    if (!hole || edge.isNULL())
        return std::nullopt;
    const MOD_FACE holeStartSupportFace = PlanarStartFace(*hole);
    if (holeStartSupportFace.isNULL())
        return std::nullopt;
    const FRPosition refPoint = AxisPosition(*hole);
    FRPosition posOnFace;
    FRUnitVector planeNorm;
    MILSurface(holeStartSupportFace.geometry()).GetPlaneParams(posOnFace, planeNorm);
    // The axis point need not lie on the start face, so it is moved into the face's plane first;
    // otherwise its height would lengthen the distance to the edge.
    const FRPosition projPos = refPoint.project_on_plane(posOnFace, planeNorm);
    FRPosition closestPos;
    double param = 0.0;
    if (!MILEdge(edge).GetClosestPointOn(projPos, closestPos, param))
        return std::nullopt;
    // A point 0.012 from the edge with radius 0.004 gives 0.008; the value is negative when the
    // rim crosses the edge.
    return projPos.distance(closestPos) - EffectiveHoleRadius(hole);
}

// Appends to out without clearing it, first feature's faces first; any null argument leaves out
// unchanged.
void HoleUtils::CollectFeatureFaceIds(const SMFRFeature* feature1, const SMFRFeature* feature2,
                                      const QELSMDocument* document,
                                      std::vector<QELEntityId>& out) const
{
    if (!feature1 || !feature2 || !document)
        return;
    AppendLateralFaceIds(feature1, out);
    AppendLateralFaceIds(feature2, out);
}

void HoleUtils::CollectFeatureFaceIds(const SMFRFeature* feature, const MOD_EDGE& edge,
                                      const QELSMDocument* document,
                                      std::vector<QELEntityId>& out) const
{
    if (!feature || edge.isNULL() || !document)
        return;
    AppendLateralFaceIds(feature, out);
    const CComQIPtr<IEntity> entity(edge.data());
    out.emplace_back(entity.p, QELEntityId::EntityEdge);
}
