/*
 * Reads a host edge into a line or circle description and evaluates it. ReadEdgeCurve must succeed
 * first, since the other methods rely on the type, ends, range and axes it sets. A line's
 * parameter is the distance from its start; a circle's is the angle in radians from the start
 * point, turning about the normal.
 */
#include "EdgeCurve.h"

#include "MIL_MODELER.h"

#include <algorithm>
#include <cmath>
#include <numbers>

inline namespace FR_KERNEL_FAMILY
{
FRPosition EdgeCurve::pointAt(double t) const
{
    if (type == MIL_CURVE_LINE)
        return start + (end - start).normalize() * t;
    return centre + xAxis * (radius * std::cos(t)) + yAxis * (radius * std::sin(t));
}

FRUnitVector EdgeCurve::tangentAt(double t) const
{
    if (type == MIL_CURVE_LINE)
        return (end - start).normalize();
    return FRUnitVector(yAxis * std::cos(t) - xAxis * std::sin(t));
}

void EdgeCurve::sample(int segmentsPerTurn, std::vector<FRPosition>& points) const
{
    points.push_back(start);
    if (type == MIL_CURVE_CIRCLE)
    {
        const double span = t1 - t0;
        // Rounds up so that no piece exceeds its share of a turn; the small subtraction keeps
        // rounding noise from adding one. A quarter arc at 32 per turn gives 8 pieces, hence 7
        // points between the ends.
        const int pieces = std::max(
            1, static_cast<int>(std::ceil(
                   span * std::max(segmentsPerTurn, 1) / (2 * std::numbers::pi) - FR_KERN_RESABS)));
        for (int i = 1; i < pieces; ++i)
            points.push_back(pointAt(t0 + span * i / pieces));
    }
    points.push_back(end);
}

FRPosition EdgeCurve::closestPoint(const FRPosition& position, double& param) const
{
    if (type == MIL_CURVE_LINE)
    {
        param = std::clamp(dot(position - start, (end - start).normalize()), t0, t1);
        return pointAt(param);
    }
    // Dropping the part along the normal leaves the offset in the circle's plane, whose direction
    // gives the angle.
    const FRVector offset = position - centre;
    const FRVector inPlane = offset - normal * dot(offset, normal);
    // A point on the axis is equally near every point of the circle.
    if (inPlane.len() < MIL_MODELER::mil_modeler.length_tolerance())
    {
        param = t0;
        return start;
    }
    double angle = std::atan2(dot(inPlane, yAxis), dot(inPlane, xAxis));
    // atan2 answers from -pi to pi, while the arc's angles run upwards from its start, so -pi/4
    // becomes 7pi/4 before the comparison with t1.
    if (angle < 0.0)
        angle += 2 * std::numbers::pi;
    if (angle <= t1)
    {
        param = angle;
        return pointAt(angle);
    }
    // Beyond the arc: the nearer of its ends.
    const bool nearerEnd = position.distance(end) < position.distance(start);
    // On a tie the start wins.
    param = nearerEnd ? t1 : t0;
    return nearerEnd ? end : start;
}

bool ReadEdgeCurve(IEdge* edge, EdgeCurve& curve)
{
    // Clears values from an earlier read. After a false return the curve may be partly filled and
    // must not be evaluated.
    curve = EdgeCurve();
    LONG kind = 0;
    double start[3] = {}, end[3] = {};
    if (edge == nullptr || FAILED(edge->GetCurveKind(&kind)) ||
        FAILED(edge->GetEndPoints(start, end)) || FAILED(edge->GetParamRange(&curve.t0, &curve.t1)))
        return false;
    curve.start = FRPosition(start);
    curve.end = FRPosition(end);
    if (kind == voCurveLine)
    {
        curve.type = MIL_CURVE_LINE;
        return true;
    }
    double centre[3] = {}, normal[3] = {};
    if (kind != voCurveCircle || FAILED(edge->GetCircle(centre, normal, &curve.radius)))
        return false;
    curve.type = MIL_CURVE_CIRCLE;
    curve.centre = FRPosition(centre);
    curve.normal = FRUnitVector(FRVector(normal));
    // Pointing the x axis at the start puts angle 0 there; normal times x then makes angles grow
    // counterclockwise about the normal.
    curve.xAxis = (curve.start - curve.centre).normalize();
    curve.yAxis = (curve.normal * curve.xAxis).normalize();
    return true;
}
} // namespace FR_KERNEL_FAMILY
