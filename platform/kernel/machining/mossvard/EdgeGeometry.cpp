/*
 * Reads a host edge or free curve once into an EdgeGeometry, then gives points that bound it along
 * chosen directions. A line needs only its two ends; an arc also gets evenly spaced samples and
 * its extremes along each direction. Reading must succeed before points are taken, because they
 * depend on the type, range and frame filled in there.
 */
#include "EdgeGeometry.h"

#include <atlbase.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr double kSampleStep = std::numbers::pi / 4;

bool InRange(const EdgeGeometry& g, double t)
{
    // Both ends are left out because AppendEdgePoints has already added them.
    return t > g.t0 && t < g.t1;
}

// Brings an angle into [t0, t0 + 2 pi).
double Wrap(const EdgeGeometry& g, double t)
{
    const double turn = 2 * std::numbers::pi;
    // floor also lifts angles below t0: with t0 = 0, -pi/2 gives floor(-0.25) = -1 and so 3 pi/2.
    return t - turn * std::floor((t - g.t0) / turn);
}
} // namespace

FRPosition EdgeGeometry::pointAt(double t) const
{
    if (type == MIL_CURVE_CIRCLE)
        return centre + xAxis * (radius * std::cos(t)) + yAxis * (radius * std::sin(t));
    const FRUnitVector along(end - start);
    return start + along * t;
}

namespace
{
// Edges and free curves answer the same curve calls.
template <class Curve>
bool ReadCurveGeometry(Curve* curve, EdgeGeometry& g)
{
    if (curve == nullptr)
        return false;
    LONG kind = 0;
    double start[3] = {}, end[3] = {};
    // A failure here or below can leave g partly filled, so its contents count only when the
    // result is true.
    if (FAILED(curve->GetCurveKind(&kind)) || FAILED(curve->GetEndPoints(start, end)) ||
        FAILED(curve->GetParamRange(&g.t0, &g.t1)))
        return false;
    g.start = FRPosition(start);
    g.end = FRPosition(end);
    if (kind == voCurveLine)
    {
        g.type = MIL_CURVE_LINE;
        return true;
    }
    if (kind != voCurveCircle)
        return false;
    double centre[3] = {}, normal[3] = {};
    if (FAILED(curve->GetCircle(centre, normal, &g.radius)))
        return false;
    g.type = MIL_CURVE_CIRCLE;
    g.centre = FRPosition(centre);
    g.normal = FRUnitVector(FRVector(normal));
    // Angle 0 points at the start, and the cross product makes growing angles turn
    // counterclockwise about the normal.
    g.xAxis = FRUnitVector(g.start - g.centre);
    g.yAxis = FRUnitVector(g.normal * g.xAxis);
    return true;
}
} // namespace

bool ReadEdgeGeometry(IEdge* edge, EdgeGeometry& geometry)
{
    return ReadCurveGeometry(edge, geometry);
}

bool ReadEdgeGeometry(ICurve* curve, EdgeGeometry& geometry)
{
    return ReadCurveGeometry(curve, geometry);
}

void AppendEdgePoints(const EdgeGeometry& g, const std::vector<FRUnitVector>& directions,
                      std::vector<FRPosition>& points)
{
    points.push_back(g.start);
    points.push_back(g.end);
    if (g.type != MIL_CURVE_CIRCLE)
        return;
    // An arc from 0 to pi/2 gets one sample, at pi/4; the next step reaches t1 and stops.
    for (double t = g.t0 + kSampleStep; t < g.t1; t += kSampleStep)
        points.push_back(g.pointAt(t));
    // Along d the arc's coordinate is r (x.d cos t + y.d sin t): extreme at atan2(y.d, x.d).
    for (const FRUnitVector& d : directions)
    {
        const double peak = std::atan2(dot(g.yAxis, d), dot(g.xAxis, d));
        // The opposite extreme lies half a turn from the peak. For a direction along the normal
        // both products are 0 and the angle is arbitrary, but the points added still lie on the
        // arc.
        for (double t : {Wrap(g, peak), Wrap(g, peak + std::numbers::pi)})
        {
            if (InRange(g, t))
                points.push_back(g.pointAt(t));
        }
    }
}

void AppendFaceBoundaryPoints(IFace* face, const std::vector<FRUnitVector>& directions,
                              std::vector<FRPosition>& points)
{
    LONG count = 0;
    if (face == nullptr || FAILED(face->GetEdgeCount(&count)))
        return;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<IEdge> edge;
        EdgeGeometry geometry;
        if (SUCCEEDED(face->GetEdge(i, &edge)) && ReadEdgeGeometry(edge, geometry))
            AppendEdgePoints(geometry, directions, points);
    }
}
