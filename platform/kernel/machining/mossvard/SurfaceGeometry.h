// The surface of a host face read once into kernel types.
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MILTypes.h"

#include <VoPublished.h>

struct SurfaceGeometry
{
    MILSurfaceType type = MIL_SURF_NONE;
    // Cone, torus and surface of revolution: a point on the axis and its direction.
    // Sphere: its centre and a zero direction.
    FRPosition axisPoint;
    FRUnitVector axisDirection;
};

// The type of the face's surface, from its kind alone; MIL_SURF_NONE when the face is null
// or the host cannot tell its kind.
MILSurfaceType ReadSurfaceType(IFace* face);

// False, leaving MIL_SURF_NONE, when the face is null or the host cannot give its surface.
bool ReadSurfaceGeometry(IFace* face, SurfaceGeometry& geometry);

// The extents of the face's boundary along an axis (see MOD_FACE); false without a
// boundary or with a zero direction.
bool MeasureAxialExtents(IFace* face, const FRPosition& axisPoint,
                         const FRUnitVector& axisDirection, FRPosition& low, FRPosition& high,
                         double& axialLength, double& radialExtent);

// The extents of a face of the given kind along its own axis; false for another kind.
bool MeasureSurfaceExtents(IFace* face, MILSurfaceType kind, FRPosition& low, FRPosition& high,
                           double& axialLength, double& radialExtent);
