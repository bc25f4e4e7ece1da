// The surface of a host face read into kernel types.
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MILTypes.h"

#include <VoPublished.h>

inline namespace FR_KERNEL_FAMILY
{
struct FaceSurface
{
    MILSurfaceType type = MIL_SURF_NONE;
    // Plane: a point and the normal. Cylinder, cone, torus, surface of revolution: a point on
    // the axis and its direction. Sphere: the centre.
    FRPosition point;
    FRUnitVector direction;
    double radius = 0.0; // cylinder, cone (at point), sphere; torus: major radius
    double halfAngle = 0.0;

    // The line of the surface's normal at a point of it, for the kinds that give one (plane,
    // cylinder, cone, sphere); zero otherwise. Planes give their own normal; the sense of the
    // others' is not known.
    FRUnitVector normalLineAt(const FRPosition& position) const;
};

// False, leaving MIL_SURF_NONE, when the face is null or the host cannot give its surface.
bool ReadFaceSurface(IFace* face, FaceSurface& surface);
} // namespace FR_KERNEL_FAMILY
