// Exact geometry of the curves that bound faces (lines and circular arcs): boxes,
// distances and the points where two curves meet. Parameters are those of Curve: the
// length along a line from its start, the angle about a circle's normal from its start.
#pragma once

#include "Box3.h"
#include "PartModel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vortell
{
Curve LineCurve(const Vec3& start, const Vec3& end);
// An arc of `span` radians about the normal (right-hand rule) from centre + xAxis * radius;
// xAxis must be a unit vector square to the unit normal.
Curve ArcCurve(const Vec3& centre, const Vec3& normal, const Vec3& xAxis, double radius,
               double span);

// A circle that runs a full turn.
bool IsClosed(const Curve& curve);
// The unit tangent in the direction of growing parameter.
Vec3 TangentAt(const Curve& curve, double param);
Box3 CurveBox(const Curve& curve);

// The boxes of many curves, as CurveBox gives them. A circle's box is where it reaches
// furthest along each axis, at angles that depend on its axes and span only: for a run of
// circles that share them (the holes of a plate), those points are worked out once.
class VORTELL_API CurveBoxes
{
public:
    Box3 box(const Curve& curve);
    // The same for an edge's curve. Full circles of one normal (see EdgeCurve::isFullCircle)
    // share their x axis and span, and so the offsets: after the first, a full circle's box
    // is worked out from its centre and radius without making its curve.
    Box3 box(const EdgeCurve& curve);

private:
    // The circle the offsets are for: its x axis, normal and span, bit for bit.
    std::array<std::uint64_t, 7> m_circle{};
    bool m_known = false;
    // Whether the offsets are those of the full circles of m_fullCircleNormal, whose x axis is
    // m_fullCircleXAxis.
    bool m_fullCircle = false;
    Vec3 m_fullCircleNormal;
    Vec3 m_fullCircleXAxis;
    // The offsets from the centre of the arc's extremes along the axes, on a circle of
    // radius one; empty when the arc reaches none.
    Box3 m_offsets;
};
double DistanceToCurve(const Curve& curve, const Vec3& point);

// A point where two curves meet, by its parameter on each. A crossing is clean when the
// curves cross there at an angle, away from the end points of both; a touching point, an
// end point or a stretch that the curves share is not clean.
struct CurveCrossing
{
    double paramA = 0.0;
    double paramB = 0.0;
    bool clean = true;
};

// Where the curves meet within kLengthTolerance; a shared stretch gives one unclean
// crossing at its start on `a`.
std::vector<CurveCrossing> CurveCrossings(const Curve& a, const Curve& b);
} // namespace vortell
