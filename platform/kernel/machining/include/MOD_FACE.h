// The modeller's view of a host face.
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MOD_SURFACE.h"
#include "MossvardApi.h"

#include <VoPublished.h>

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
