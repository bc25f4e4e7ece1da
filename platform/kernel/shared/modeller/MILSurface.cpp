/*
 * Gives a surface's parameters by kind and compares two surfaces. Apart from the plane, which goes
 * through MOD_SURFACE, each query reads the face afresh into a FaceSurface. A wrong kind or a
 * failed read gives false and leaves the outputs alone.
 */
#include "MILSurface.h"

#include "FaceSurface.h"
#include "MIL_MODELER.h"

#include <cmath>

inline namespace FR_KERNEL_FAMILY
{
namespace
{
bool OnLine(const FRPosition& point, const FRPosition& linePoint, const FRVector& direction)
{
    // The line has no ends here: only the distance to the point's projection counts.
    return point.distance(point.project(linePoint, direction)) <
           MIL_MODELER::mil_modeler.length_tolerance();
}
} // namespace

MILSurface::MILSurface(const MOD_SURFACE& surface) : m_surface(surface) {}

bool MILSurface::GetPlaneParams(FRPosition& point, FRUnitVector& normal) const
{
    return m_surface.get_plane_params(point, normal);
}

bool MILSurface::GetCylinderParams(FRPosition& axisPoint, FRUnitVector& axis, double& radius) const
{
    FaceSurface surface;
    if (!ReadFaceSurface(m_surface.face(), surface) || surface.type != MIL_SURF_CYLINDER)
        return false;
    axisPoint = surface.point;
    axis = surface.direction;
    radius = surface.radius;
    return true;
}

bool MILSurface::GetConeParams(FRPosition& axisPoint, FRUnitVector& axis, double& radius,
                               double& halfAngle) const
{
    FaceSurface surface;
    if (!ReadFaceSurface(m_surface.face(), surface) || surface.type != MIL_SURF_CONE)
        return false;
    axisPoint = surface.point;
    axis = surface.direction;
    radius = surface.radius;
    halfAngle = surface.halfAngle;
    return true;
}

bool MILSurface::GetNormalLineAt(const FRPosition& point, FRUnitVector& normal) const
{
    FaceSurface surface;
    if (!ReadFaceSurface(m_surface.face(), surface))
        return false;
    const FRUnitVector line = surface.normalLineAt(point);
    // Zero marks a kind with no normal line, such as a torus.
    if (line.is_zero())
        return false;
    normal = line;
    return true;
}

bool MILSurface::IsSameSurface(const MILSurface& other) const
{
    FaceSurface a, b;
    if (!ReadFaceSurface(m_surface.face(), a) || !ReadFaceSurface(other.m_surface.face(), b) ||
        a.type != b.type)
        return false;
    const double tolerance = MIL_MODELER::mil_modeler.length_tolerance();
    switch (a.type)
    {
    case MIL_SURF_PLANE:
        // Planes facing opposite ways are not the same, even when they coincide. The second test
        // takes the gap along the normal: points at heights 1 and 3 give 2.
        return a.direction == b.direction &&
               std::abs(dot(b.point - a.point, a.direction)) < tolerance;
    case MIL_SURF_CYLINDER:
        // An axis has no sense, so the absolute value lets (0,0,1) match (0,0,-1). Parallel axes
        // alone are not enough: the other axis point must lie on this axis too.
        return std::abs(dot(a.direction, b.direction)) > 1.0 - FR_KERN_RESABS &&
               OnLine(b.point, a.point, a.direction) && std::abs(a.radius - b.radius) < tolerance;
    default:
        // Other kinds are not compared, so a cone does not match even itself.
        return false;
    }
}
} // namespace FR_KERNEL_FAMILY
