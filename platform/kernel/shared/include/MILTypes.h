// The kernel's surface, curve and convexity codes.
#pragma once

#include "KernelApi.h"

inline namespace FR_KERNEL_FAMILY
{
enum MILSurfaceType
{
    MIL_SURF_NONE = -1, // no surface could be read
    MIL_SURF_PLANE = 0,
    MIL_SURF_CYLINDER = 1,
    MIL_SURF_CONE = 2,
    MIL_SURF_SPHERE = 3,
    MIL_SURF_TORUS = 4,
    MIL_SURF_REVOLUTION = 5,
};

enum MILCurveType
{
    MIL_CURVE_NONE = -1, // no curve could be read
    MIL_CURVE_LINE = 0,
    MIL_CURVE_CIRCLE = 1,
};

// How a planar face's boundary turns at one of its edges (MOD_COEDGE::edge_mid_convexity).
// The kernel reads a plane's normal as pointing out of the body.
enum MILConvexity
{
    MIL_CONVEX = 0,            // the faces meet at a sharp outside corner
    MIL_CONCAVE = 1,           // at a sharp inside corner
    MIL_TANGENT_CONVEX = 2,    // the other face curves smoothly into the body (a bend's outside)
    MIL_TANGENT_CONCAVE = 3,   // the other face curves smoothly out of it (a bend's inside)
    MIL_TANGENT_FLAT = 4,      // the other face lies in the same plane
    MIL_OPEN = 5,              // no other face: the body's boundary ends at the edge
    MIL_CONVEXITY_UNKNOWN = 6, // the face is not planar, or its geometry cannot be read
};
} // namespace FR_KERNEL_FAMILY
