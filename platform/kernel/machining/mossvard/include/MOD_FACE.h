// The modeller's view of a host face.
#pragma once

#include "FRBox.h"
#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MOD_SURFACE.h"
#include "MossvardApi.h"

#include <VoPublished.h>

#include <vector>

// The axial extents queries measure the face's boundary against the surface's axis:
// `low` and `high` are the axis points level with the boundary's lowest and highest point
// along the axis, `axialLength` their distance and `radialExtent` the boundary's largest
// distance from the axis. They fail (false) for a face of another surface kind or one
// without a boundary.
class MOSSVARD_API MOD_FACE
{
public:
    // A null face.
    MOD_FACE();
    explicit MOD_FACE(IFace* face);
    MOD_FACE(const MOD_FACE& other);
    MOD_FACE& operator=(const MOD_FACE& other);
    ~MOD_FACE();

    bool isNULL() const { return m_face == nullptr; }
    // The host face, without a new reference.
    IFace* face() const { return m_face; }

    // MIL_SURF_NONE for a null face.
    MOD_SURFACE geometry() const;
    // The number of outer loops.
    int num_external_loops() const;

    // A plane's normal as the host gives it; false, with a zero normal, for another kind.
    bool planar_normal(FRUnitVector& normal) const;
    // The box around the face's edges, with the extremes of its arcs; empty for a null face
    // or one without edges.
    FRBox get_box() const;
    // The distinct end points of the face's edges, in loop order.
    void all_vertices(std::vector<FRPosition>& vertices) const;
    // A point inside a planar face: the middle of its corners when the face holds it, else
    // the middle of a triangle of successive boundary points that the face holds. False for
    // another kind, or when no such point is found.
    bool get_point_on_face(FRPosition& point) const;

    // True when the two faces meet: flag 0 when they share an edge, 1 when they share only
    // corner points. False, leaving the flag, when they do not meet or either is null.
    bool IsAdjacent(const MOD_FACE& other, int& flag) const;

    // Cones and cylinders.
    bool getConeParamsAxialExtents(FRPosition& low, FRPosition& high, double& axialLength,
                                   double& radialExtent) const;
    // A sphere has no axis of its own: the extents are measured along `direction`
    // through its centre; a zero direction fails.
    bool getSphereParamsAxialExtents(const FRUnitVector& direction, FRPosition& low,
                                     FRPosition& high, double& axialLength,
                                     double& radialExtent) const;
    bool getTorusParamsAxialExtents(FRPosition& low, FRPosition& high, double& axialLength,
                                    double& radialExtent) const;

private:
    IFace* m_face = nullptr;
};
