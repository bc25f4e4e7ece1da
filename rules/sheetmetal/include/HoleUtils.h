// Measures around the holes of a sheet (metres). A distance that cannot be measured (no
// shared planar face, no closest point) is none; a measured distance may be zero (tangent
// holes, a hole touching the edge) or negative (overlap).
#pragma once

#include <MOD_EDGE.h>
#include <QELEntityId.h>
#include <SMFRHole.h>

#include <optional>
#include <vector>

class QELSMDocument;

class HoleUtils
{
public:
    // The radius clearances are measured from: the drilled radius of a hole, the bore
    // radius of a counterbore hole, the sink radius of a countersunk hole; 0.0 for a null
    // or other feature.
    double EffectiveHoleRadius(const SMFRFeature* feature) const;
    // The distance between the two holes' rims on hole1's planar start face, which must be
    // hole2's start or end face: from hole1's axis position to hole2's axis, less both radii.
    std::optional<double> HoleToHoleDistance(const SMFRHole* hole1, const SMFRHole* hole2) const;
    // The distance from the hole's rim to the edge, on the plane of the hole's planar start
    // face: from the hole's axis position projected there to the edge's closest point, less
    // the effective radius.
    std::optional<double> HoleToEdgeDistance(const SMFRHole* hole, const MOD_EDGE& edge) const;

    // Appends the ids of both features' lateral faces, the first feature's first.
    void CollectFeatureFaceIds(const SMFRFeature* feature1, const SMFRFeature* feature2,
                               const QELSMDocument* document, std::vector<QELEntityId>& out) const;
    // Appends the ids of the feature's lateral faces, then the edge's id.
    void CollectFeatureFaceIds(const SMFRFeature* feature, const MOD_EDGE& edge,
                               const QELSMDocument* document, std::vector<QELEntityId>& out) const;
};
