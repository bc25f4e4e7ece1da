#include "PartModel.h"

#include "SurfaceGeometry.h"

#include <bit>
#include <cstdint>
#include <numbers>
#include <variant>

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
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameBits(const Vec3& a, const Vec3& b)
{
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// Where the reader puts a closed circle's start point when the file gives none.
Vec3 CircleStart(const Vec3& centre, const Vec3& xAxis, double radius)
{
    return centre + xAxis * radius;
}
} // namespace

Curve EdgeCurve::Derived(const LineShape& line)
{
    Curve curve;
    curve.kind = voCurveLine;
    curve.start = line.start;
    curve.end = line.end;
    curve.endParam = (line.end - line.start).length();
    return curve;
}

Curve EdgeCurve::Derived(const CircleShape& circle)
{
    Curve curve;
    curve.kind = voCurveCircle;
    curve.centre = circle.centre;
    curve.normal = circle.normal;
    curve.radius = circle.radius;
    curve.xAxis = AnySquareTo(circle.normal);
    curve.start = curve.end = CircleStart(circle.centre, curve.xAxis, circle.radius);
    curve.endParam = 2 * std::numbers::pi;
    return curve;
}

EdgeCurve::EdgeCurve(const Curve& curve)
{
    if (curve.kind == voCurveLine)
        m_shape = LineShape{curve.start, curve.end};
    else
        m_shape = CircleShape{curve.centre, curve.normal, curve.radius};
    const Curve derived = std::visit([](const auto& shape) { return Derived(shape); }, m_shape);
    if (!SameBits(curve.start, derived.start) || !SameBits(curve.end, derived.end) ||
        !SameBits(curve.xAxis, derived.xAxis) || !SameBits(curve.endParam, derived.endParam))
        m_extent = std::make_shared<const Extent>(
            Extent{curve.start, curve.end, curve.xAxis, curve.endParam});
}

EdgeCurve EdgeCurve::StraightLine(const Vec3& start, const Vec3& end)
{
    EdgeCurve curve;
    curve.m_shape = LineShape{start, end};
    return curve;
}

EdgeCurve EdgeCurve::ClosedCircle(const Vec3& centre, const Vec3& normal, double radius)
{
    EdgeCurve curve;
    curve.m_shape = CircleShape{centre, normal, radius};
    return curve;
}

EdgeCurve::operator Curve() const
{
    Curve curve = std::visit([](const auto& shape) { return Derived(shape); }, m_shape);
    if (m_extent)
    {
        curve.start = m_extent->start;
        curve.end = m_extent->end;
        curve.xAxis = m_extent->xAxis;
        curve.endParam = m_extent->endParam;
    }
    return curve;
}

std::array<Vec3, 2> EdgeCurve::ends() const
{
    if (const LineShape* line = std::get_if<LineShape>(&m_shape))
        return {line->start, line->end};
    if (m_extent)
        return {m_extent->start, m_extent->end};
    const CircleShape& circle = std::get<CircleShape>(m_shape);
    const Vec3 start = CircleStart(circle.centre, AnySquareTo(circle.normal), circle.radius);
    return {start, start};
}
} // namespace vortell
