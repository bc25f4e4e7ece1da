// The solid that the modeller makes by sweeping a planar profile along a straight path,
// with or without draft (IModeler::CreateSweptBody).
#pragma once

#include "PartModel.h"

#include <optional>
#include <vector>

namespace vortell
{
// One curve of a profile loop: a line from start to end, or an arc about `normal`
// (right-hand rule) from start to end, a full circle when they coincide.
struct ProfileCurve
{
    LONG kind = voCurveLine;
    Vec3 start;
    Vec3 end;
    Vec3 centre;
    Vec3 normal;
};

// The body swept by the profile: the first loop bounds it, the others are holes in it; the
// loops may run either way round. The path must be square to the profile's plane. The draft
// angle (radians, below a right angle either way) makes every loop move outward from the
// profile's region by tan(angle) per unit of path; a negative angle moves them inward.
// Lines then sweep planes and arcs cones; without draft arcs sweep cylinders. Nothing when
// the profile is not closed and planar, a curve is degenerate, the path is not square to
// it, the draft closes an arc or turns a line round, or an arc meets a neighbour at a
// corner while the body has draft (the corner's track would not be straight).
std::optional<Body> SweepProfile(const std::vector<std::vector<ProfileCurve>>& loops,
                                 const Vec3& path, double draftAngle);
} // namespace vortell
