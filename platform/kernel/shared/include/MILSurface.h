// The kernel's analytic reading of the surface under a face.
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MOD_SURFACE.h"

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API MILSurface
{
public:
    explicit MILSurface(const MOD_SURFACE& surface);

    MILSurfaceType GetType() const { return m_surface.type(); }
    // Each gives false, leaving its arguments as they were, for a surface of another type.
    bool GetPlaneParams(FRPosition& point, FRUnitVector& normal) const;
    bool GetCylinderParams(FRPosition& axisPoint, FRUnitVector& axis, double& radius) const;
    // The radius is the cone's in the plane through axisPoint square to the axis.
    bool GetConeParams(FRPosition& axisPoint, FRUnitVector& axis, double& radius,
                       double& halfAngle) const;
    // The line of the surface's normal at a point of it: a plane's own (outward) normal; for
    // cylinders, cones and spheres a direction whose sense is not known. False, leaving
    // normal as it was, for the other types.
    bool GetNormalLineAt(const FRPosition& point, FRUnitVector& normal) const;
    // Planes that coincide with the same outward normal, cylinders on one axis with one
    // radius; false for other types.
    bool IsSameSurface(const MILSurface& other) const;

private:
    MOD_SURFACE m_surface;
};
} // namespace FR_KERNEL_FAMILY
