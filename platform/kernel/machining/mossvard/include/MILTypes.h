// The kernel's surface and curve kind codes.
#pragma once

// Surface kinds, as the modeller simplifies them: a cylinder is a cone with a zero
// half-angle, so it reports MIL_SURF_CONE.
enum MILSurfaceType
{
    MIL_SURF_NONE = -1, // no surface could be read
    MIL_SURF_PLANE = 0,
    MIL_SURF_CONE = 1,
    MIL_SURF_SPHERE = 2,
    MIL_SURF_TORUS = 3,
    MIL_SURF_SPLINE = 4,
    MIL_SURF_EXTRUSION = 5,
    MIL_SURF_REVOLUTION = 6,
};

enum MILCurveType
{
    MIL_CURVE_NONE = -1, // no curve could be read
    MIL_CURVE_LINE = 0,
    MIL_CURVE_CIRCLE = 1,
};

// How the two faces of an edge meet at its middle (MOD_COEDGE::edge_mid_convexity), seen from
// outside the body; a plane's normal is read as pointing out of the body.
enum mil_ed_convexity
{
    MIL_ED_UNKNOWN = 0, // a face is missing, or a curved face meets another at an angle
    MIL_ED_CONCAVE = 1, // the faces meet at an inside corner
    MIL_ED_CONVEX = 3,  // the faces meet at an outside corner
    MIL_ED_SMOOTH = 6,  // the faces meet tangentially
};
