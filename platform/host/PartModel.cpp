#include "PartModel.h"

#include <bit>
#include <numbers>

namespace vortell
{
Vec3 Curve::pointAt(double param) const
{
    if (kind == voCurveLine)
        return start + (end - start).normalised() * param;
    const Vec3 yAxis = normal.cross(xAxis);
    return centre + (xAxis * std::cos(param) + yAxis * std::sin(param)) * radius;
}

void Curve::setArcEnds(const Vec3& arcStart, const Vec3& arcEnd)
{
    start = arcStart;
    end = arcEnd;
    const Vec3 toStart = start - centre;
    xAxis = (toStart - normal * toStart.dot(normal)).normalised();
    if ((end - start).length() <= kLengthTolerance)
    {
        endParam = 2 * std::numbers::pi;
        return;
    }
    const Vec3 toEnd = end - centre;
    const double angle = std::atan2(xAxis.cross(toEnd).dot(normal), xAxis.dot(toEnd));
    endParam = angle > 0.0 ? angle : angle + 2 * std::numbers::pi;
}
namespace
{
bool SameBits(const Vec3& a, const Vec3& b)
{
    return std::bit_cast<std::array<std::uint64_t, 3>>(a) ==
           std::bit_cast<std::array<std::uint64_t, 3>>(b);
}
} // namespace

EdgeCurve::EdgeCurve(const Curve& curve) : m_endParam(curve.endParam)
{
    if (curve.kind == voCurveLine)
    {
        m_shape = Line{curve.start, curve.end};
        return;
    }
    const Circle circle{curve.centre, curve.normal, curve.xAxis, curve.radius};
    m_shape = circle;
    const Vec3 start = CircleStart(circle);
    if (!SameBits(curve.start, start) || !SameBits(curve.end, start))
        m_circleEnds = std::make_shared<const std::array<Vec3, 2>>(
            std::array<Vec3, 2>{curve.start, curve.end});
}

EdgeCurve::operator Curve() const
{
    Curve curve;
    curve.endParam = m_endParam;
    if (const Line* line = std::get_if<Line>(&m_shape))
    {
        curve.kind = voCurveLine;
        curve.start = line->start;
        curve.end = line->end;
        return curve;
    }
    const Circle& circle = std::get<Circle>(m_shape);
    curve.kind = voCurveCircle;
    curve.centre = circle.centre;
    curve.normal = circle.normal;
    curve.xAxis = circle.xAxis;
    curve.radius = circle.radius;
    if (m_circleEnds)
    {
        curve.start = (*m_circleEnds)[0];
        curve.end = (*m_circleEnds)[1];
    }
    else
        curve.start = curve.end = CircleStart(circle);
    return curve;
}
} // namespace vortell
