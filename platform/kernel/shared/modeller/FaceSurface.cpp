/*
 * Reads a host face's surface into a FaceSurface and works out the line of its normal from that.
 * ReadFaceSurface asks the host for the kind first, then makes the one call that fits the kind.
 * normalLineAt works on the stored values alone and needs no host.
 */
#include "FaceSurface.h"

#include <cmath>

inline namespace FR_KERNEL_FAMILY
{
namespace
{
MILSurfaceType TypeOfKind(LONG kind)
{
    switch (kind)
    {
    case voSurfacePlane:
        return MIL_SURF_PLANE;
    case voSurfaceCylinder:
        return MIL_SURF_CYLINDER;
    case voSurfaceCone:
        return MIL_SURF_CONE;
    case voSurfaceSphere:
        return MIL_SURF_SPHERE;
    case voSurfaceTorus:
        return MIL_SURF_TORUS;
    case voSurfaceRevolution:
        return MIL_SURF_REVOLUTION;
    default:
        return MIL_SURF_NONE;
    }
}
} // namespace

FRUnitVector FaceSurface::normalLineAt(const FRPosition& position) const
{
    const FRVector offset = position - point;
    // What is left of the offset once its part along the axis is taken out: the direction straight
    // out from the axis.
    const FRVector radial = offset - direction * dot(offset, direction);
    switch (type)
    {
    case MIL_SURF_PLANE:
        return direction;
    case MIL_SURF_CYLINDER:
        return radial.normalize();
    case MIL_SURF_SPHERE:
        return offset.normalize();
    case MIL_SURF_CONE:
    {
        // Square to the surface line through the position, which leans by the half-angle
        // the way the position's distance from the axis says the cone widens.
        const double sense = (radial.len() - radius) * dot(offset, direction) < 0.0 ? -1.0 : 1.0;
        // With radius 5 at `point` and a half-angle of 45 degrees, a position 1 along the axis and
        // 6 from it gives a sense of +1, so the line leans back against the axis: 0.707 outwards,
        // -0.707 along.
        return FRUnitVector(radial.normalize() * std::cos(halfAngle) -
                            direction * (sense * std::sin(halfAngle)));
    }
    default:
        return {};
    }
}

bool ReadFaceSurface(IFace* face, FaceSurface& surface)
{
    // Clears what an earlier read left in a reused struct.
    surface = FaceSurface();
    LONG kind = 0;
    if (face == nullptr || FAILED(face->GetSurfaceKind(&kind)))
        return false;
    double point[3] = {}, direction[3] = {}, other = 0.0;
    HRESULT hr = E_FAIL;
    switch (kind)
    {
    case voSurfacePlane:
        hr = face->GetPlane(point, direction);
        break;
    case voSurfaceCylinder:
        hr = face->GetCylinder(point, direction, &surface.radius);
        break;
    case voSurfaceCone:
        hr = face->GetCone(point, direction, &surface.radius, &surface.halfAngle);
        break;
    case voSurfaceSphere:
        hr = face->GetSphere(point, &surface.radius);
        break;
    case voSurfaceTorus:
        // The call gives a second value that FaceSurface has no field for, so it is dropped.
        hr = face->GetTorus(point, direction, &surface.radius, &other);
        break;
    case voSurfaceRevolution:
        hr = face->GetRevolutionAxis(point, direction);
        break;
    default:
        return false;
    }
    if (FAILED(hr))
        return false;
    // The type is set only once the host call has succeeded, so a failure at any point leaves
    // MIL_SURF_NONE.
    surface.type = TypeOfKind(kind);
    surface.point = FRPosition(point);
    surface.direction = FRUnitVector(FRVector(direction));
    return true;
}
} // namespace FR_KERNEL_FAMILY
