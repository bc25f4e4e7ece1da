// The kernel's analytic reading of a host face.
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MILTypes.h"
#include "MOD_FACE.h"
#include "MossvardApi.h"

#include <VoPublished.h>

class MOSSVARD_API MILFace
{
public:
    explicit MILFace(IFace* face);
    explicit MILFace(const MOD_FACE& face);

    // The simplified kind and, for the kinds with an axis (cone, sphere, torus, surface
    // of revolution), a point on the axis and its direction; a sphere gives its centre
    // and a zero direction. False, with a zero point and direction, for the other kinds.
    bool GetSimplifiedSurfParams(MILSurfaceType& type, FRPosition& axisPoint,
                                 FRUnitVector& axisDirection) const;
    // False, with MIL_SURF_NONE, when the face has no readable surface.
    bool GetSimplifiedSurfaceType(MILSurfaceType& type) const;
    // The simplified kind itself; MIL_SURF_NONE when unreadable.
    MILSurfaceType GetSimplifiedSurfaceType2() const;
    // True when the face lies in a plane.
    bool is_planar() const { return GetSimplifiedSurfaceType2() == MIL_SURF_PLANE; }
    // For a surface of revolution; the same extents as MOD_FACE's queries.
    bool GetRevolveParamsAxialExtents(FRPosition& low, FRPosition& high, double& axialLength,
                                      double& radialExtent) const;

private:
    MOD_FACE m_face;
};
