// Exact geometry of the untrimmed analytic surfaces: where a ray meets them, their
// normals and the frames in which faces on them are trimmed.
//
// A cone is the one nappe on which its radius (Surface::radius at Surface::point, growing
// by tan(halfAngle) per metre along the axis) is not negative; its apex is where the
// radius is 0. Normals point away from the axis (cylinder, cone), the centre (sphere) or
// the circle through the middle of the tube (torus); a plane's is its own.
#pragma once

#include "PartModel.h"

#include <vector>

namespace vortell
{
// Where a ray base + t * direction (direction a unit vector) meets an untrimmed surface
// for t in [from, to]: the parameters of its crossings and of the points where it only
// touches (within kLengthTolerance), ascending. `along` tells that the ray runs within the
// surface (in a plane, or along a line of a cylinder or cone); it has no parameters then.
struct SurfaceMeeting
{
    std::vector<double> params;
    bool along = false;
};

// Surfaces of revolution carry no profile: a ray never meets them.
SurfaceMeeting MeetSurface(const Surface& surface, const Vec3& base, const Vec3& direction,
                           double from, double to);

// The surface's unit normal at a point on it.
Vec3 SurfaceNormal(const Surface& surface, const Vec3& point);

// The apex of a cone.
Vec3 ConeApex(const Surface& cone);

// A unit vector square to the unit vector, the same every time.
Vec3 AnySquareTo(const Vec3& normal);
// AnySquareTo(normal) and normal x AnySquareTo(normal).
void FrameAround(const Vec3& normal, Vec3& first, Vec3& second);
} // namespace vortell
