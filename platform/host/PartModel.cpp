/*
 * Computes points on lines and circles, finds the faces an edge bounds, and packs a curve into the
 * compact form the edge table stores. Packing keeps two vectors and a radius, rebuilds the full
 * curve from them through derived(), and allocates an extent only if the rebuilt curve differs
 * from the given one. Unpacking runs derived() again and lays the extent over it, so both
 * directions depend on derived() giving identical results each time.
 */
#include "PartModel.h"

#include "SurfaceGeometry.h"

#include <bit>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace vortell
{
// On a line, param is the distance from start; on a circle, it is the angle in radians from xAxis,
// turning counterclockwise about normal.
Vec3 Curve::pointAt(double param) const
{
    if (kind == voCurveLine)
        return start + (end - start).normalised() * param;
    const Vec3 yAxis = normal.cross(xAxis);
    return centre + (xAxis * std::cos(param) + yAxis * std::sin(param)) * radius;
}

// Needs centre and normal set beforehand; radius is left as it was.
void Curve::setArcEnds(const Vec3& arcStart, const Vec3& arcEnd)
{
    start = arcStart;
    end = arcEnd;
    const Vec3 toStart = start - centre;
    // Dropping the part along normal keeps xAxis in the circle's plane even if the start point is
    // slightly off it.
    xAxis = (toStart - normal * toStart.dot(normal)).normalised();
    if ((end - start).length() <= kLengthTolerance)
    {
        endParam = 2 * std::numbers::pi;
        return;
    }
    const Vec3 toEnd = end - centre;
    const double angle = std::atan2(xAxis.cross(toEnd).dot(normal), xAxis.dot(toEnd));
    // atan2 gives -pi to pi, but a span must be positive: an end a quarter turn behind the start
    // gives -pi/2, stored as 3pi/2.
    endParam = angle > 0.0 ? angle : angle + 2 * std::numbers::pi;
}

IndexPair Body::edgeFaces(int edge) const
{
    IndexPair faces;
    for (const int coedge : edges[static_cast<std::size_t>(edge)].coedges)
    {
        const int loop = coedges[static_cast<std::size_t>(coedge)].loop;
        const int face = loops[static_cast<std::size_t>(loop)].face;
        // Both coedges of a seam lie on one face, which is listed once. Comparing with the front
        // is enough, as an edge has at most two coedges.
        if (faces.empty() || faces.front() != face)
            faces.push_back(face);
    }
    return faces;
}

namespace
{
// A circle's radius: a circle without one would read as a line.
double CircleRadius(double radius)
{
    if (radius == 0.0)
        throw std::invalid_argument("a circle without a radius");
    return radius;
}

// Unlike ==, this tells -0.0 from 0.0 and finds a NaN equal to itself, so a curve comes back bit
// for bit.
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

EdgeCurve::EdgeCurve(const Vec3& first, const Vec3& second, double radius)
    : m_first(first), m_second(second), m_radius(radius)
{
}

Curve EdgeCurve::derived() const
{
    Curve curve;
    if (isLine())
    {
        curve.kind = voCurveLine;
        curve.start = m_first;
        curve.end = m_second;
        curve.endParam = (m_second - m_first).length();
        return curve;
    }
    curve.kind = voCurveCircle;
    curve.centre = m_first;
    curve.normal = m_second;
    curve.radius = m_radius;
    curve.xAxis = AnySquareTo(m_second);
    curve.start = curve.end = CircleStart(m_first, curve.xAxis, m_radius);
    curve.endParam = 2 * std::numbers::pi;
    return curve;
}

EdgeCurve::EdgeCurve(const Curve& curve)
{
    if (curve.kind == voCurveLine)
    {
        m_first = curve.start;
        m_second = curve.end;
    }
    else
    {
        m_first = curve.centre;
        m_second = curve.normal;
        m_radius = CircleRadius(curve.radius);
    }
    // Runs after the shape members are set, since derived() reads them. A half circle has endParam
    // pi against the derived 2pi, so it gets an extent.
    const Curve shape = derived();
    if (!SameBits(curve.start, shape.start) || !SameBits(curve.end, shape.end) ||
        !SameBits(curve.xAxis, shape.xAxis) || !SameBits(curve.endParam, shape.endParam))
        m_extent = std::make_unique<const Extent>(
            Extent{curve.start, curve.end, curve.xAxis, curve.endParam});
}

EdgeCurve::EdgeCurve(const EdgeCurve& other)
    : m_first(other.m_first), m_second(other.m_second), m_radius(other.m_radius),
      m_extent(other.m_extent ? std::make_unique<const Extent>(*other.m_extent) : nullptr)
{
}

EdgeCurve& EdgeCurve::operator=(const EdgeCurve& other)
{
    // The copy is complete before the move assignment changes anything, so a failed allocation
    // leaves this curve intact.
    if (this != &other)
        *this = EdgeCurve(other);
    return *this;
}

EdgeCurve::~EdgeCurve() = default;

EdgeCurve EdgeCurve::StraightLine(const Vec3& start, const Vec3& end)
{
    return {start, end, 0.0};
}

EdgeCurve EdgeCurve::ClosedCircle(const Vec3& centre, const Vec3& normal, double radius)
{
    return {centre, normal, CircleRadius(radius)};
}

EdgeCurve::operator Curve() const
{
    Curve curve = derived();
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
    // Tested before the extent, because a line may have one merely for an unusual span, and its
    // ends are in the shape anyway.
    if (isLine())
        return {m_first, m_second};
    if (m_extent)
        return {m_extent->start, m_extent->end};
    const Vec3 start = CircleStart(m_first, AnySquareTo(m_second), m_radius);
    return {start, start};
}

// Matches ends() only if xAxis equals AnySquareTo of the normal.
Vec3 EdgeCurve::fullCircleStart(const Vec3& xAxis) const
{
    return CircleStart(m_first, xAxis, m_radius);
}

bool EdgeCurve::isClosed() const
{
    if (!isLine() && !m_extent)
        return true;
    // Reached by lines and by circles with an extent; a line no longer than 1e-6 also counts as
    // closed.
    const auto [start, end] = ends();
    return (end - start).length() <= kLengthTolerance;
}
} // namespace vortell
