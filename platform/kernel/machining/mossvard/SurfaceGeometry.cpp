/*
 * Turns the host's description of a face's surface into a kernel kind code and an axis, and
 * measures a face's boundary along such an axis. Both readers map the host's kind through the same
 * switch, so they agree on the code for a kind. MeasureSurfaceExtents chains the steps: it reads
 * the geometry, checks the kind, then hands the axis to MeasureAxialExtents, which projects the
 * boundary points onto it.
 */
#include "SurfaceGeometry.h"

#include "EdgeGeometry.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
// Cylinders are cones to the kernel.
MILSurfaceType TypeOfKind(LONG kind)
{
    switch (kind)
    {
    case voSurfacePlane:
        return MIL_SURF_PLANE;
    case voSurfaceCylinder:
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

MILSurfaceType ReadSurfaceType(IFace* face)
{
    LONG kind = 0;
    if (face == nullptr || FAILED(face->GetSurfaceKind(&kind)))
        return MIL_SURF_NONE;
    return TypeOfKind(kind);
}

bool ReadSurfaceGeometry(IFace* face, SurfaceGeometry& g)
{
    // Clears what the caller's struct held from an earlier face, since the failing returns below
    // write nothing to it.
    g = SurfaceGeometry();
    LONG kind = 0;
    if (face == nullptr || FAILED(face->GetSurfaceKind(&kind)))
        return false;
    // The host's calls give radius and other together with the axis; only the point and direction
    // go into g.
    double point[3] = {}, direction[3] = {}, radius = 0.0, other = 0.0;
    HRESULT hr = E_FAIL;
    switch (kind)
    {
    case voSurfacePlane:
        hr = face->GetPlane(point, direction);
        break;
    case voSurfaceCylinder:
        hr = face->GetCylinder(point, direction, &radius);
        break;
    case voSurfaceCone:
        hr = face->GetCone(point, direction, &radius, &other);
        break;
    case voSurfaceSphere:
        hr = face->GetSphere(point, &radius);
        break;
    case voSurfaceTorus:
        hr = face->GetTorus(point, direction, &radius, &other);
        break;
    case voSurfaceRevolution:
        hr = face->GetRevolutionAxis(point, direction);
        break;
    default:
        return false;
    }
    if (FAILED(hr))
        return false;
    const MILSurfaceType type = TypeOfKind(kind);
    g.type = type;
    // A plane's point and normal are no axis; a sphere has a centre but no axis.
    if (type != MIL_SURF_PLANE)
        g.axisPoint = FRPosition(point);
    if (type != MIL_SURF_PLANE && type != MIL_SURF_SPHERE)
        g.axisDirection = FRUnitVector(FRVector(direction));
    return true;
}

bool MeasureAxialExtents(IFace* face, const FRPosition& axisPoint,
                         const FRUnitVector& axisDirection, FRPosition& low, FRPosition& high,
                         double& axialLength, double& radialExtent)
{
    // With a zero direction each projection would be 0, and low and high would both fall on
    // axisPoint.
    if (axisDirection.is_zero())
        return false;
    std::vector<FRPosition> points;
    AppendFaceBoundaryPoints(face, {axisDirection}, points);
    if (points.empty())
        return false;
    // The range starts inverted so that the first point sets both ends. The start for highest is
    // lowest(), not min(), which for a double is the smallest positive value and would hide a
    // boundary lying wholly at negative distances.
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();
    double farthest = 0.0;
    for (const FRPosition& p : points)
    {
        const FRVector fromAxisPoint = p - axisPoint;
        const double along = dot(fromAxisPoint, axisDirection);
        lowest = std::min(lowest, along);
        highest = std::max(highest, along);
        // Taking away the part along the axis leaves the offset square to it, which holds only for
        // a unit direction. For the z axis through the origin, the point (3, 4, 10) has along 10
        // and distance 5.
        farthest = std::max(farthest, (fromAxisPoint - axisDirection * along).len());
    }
    // The distances are signed from axisPoint, which need not lie between the ends: lowest -2 and
    // highest 5 give a length of 7.
    low = axisPoint + axisDirection * lowest;
    high = axisPoint + axisDirection * highest;
    axialLength = highest - lowest;
    radialExtent = farthest;
    return true;
}

bool MeasureSurfaceExtents(IFace* face, MILSurfaceType kind, FRPosition& low, FRPosition& high,
                           double& axialLength, double& radialExtent)
{
    SurfaceGeometry surface;
    // The order matters: surface is filled before its type is compared, and the outputs are
    // written only once the kind matches. A cylinder passes as MIL_SURF_CONE; a plane or sphere
    // fails on its zero direction.
    return ReadSurfaceGeometry(face, surface) && surface.type == kind &&
           MeasureAxialExtents(face, surface.axisPoint, surface.axisDirection, low, high,
                               axialLength, radialExtent);
}
