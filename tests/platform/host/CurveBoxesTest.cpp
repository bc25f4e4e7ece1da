// The box of a body's edge is the box of the curve the edge makes, bit for bit, however the
// edges of a body follow one another: full circles of one normal share what their boxes are
// worked out from, and an arc or a circle of another normal in between must not leave its
// share behind.
#include "CurveGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <numbers>
#include <vector>

namespace vortell::test
{
namespace
{
std::array<std::uint64_t, 6> Bits(const Box3& box)
{
    return {std::bit_cast<std::uint64_t>(box.low.x),  std::bit_cast<std::uint64_t>(box.low.y),
            std::bit_cast<std::uint64_t>(box.low.z),  std::bit_cast<std::uint64_t>(box.high.x),
            std::bit_cast<std::uint64_t>(box.high.y), std::bit_cast<std::uint64_t>(box.high.z)};
}

// A square to the unit normal, other than the one a full circle of that normal starts along.
Vec3 Square(const Vec3& normal)
{
    return normal.cross({0, 0.6, 0.8}).normalised();
}

// An arc whose ends meet: it spans a full turn, from a start point of its own.
EdgeCurve ClosedArc(const Vec3& centre, const Vec3& normal, double radius)
{
    Curve arc;
    arc.kind = voCurveCircle;
    arc.centre = centre;
    arc.normal = normal;
    arc.radius = radius;
    arc.xAxis = Square(normal);
    arc.start = arc.end = centre + arc.xAxis * radius;
    arc.endParam = 2 * std::numbers::pi;
    return arc;
}

EdgeCurve HalfArc(const Vec3& centre, const Vec3& normal, double radius)
{
    Curve arc = Curve(ClosedArc(centre, normal, radius));
    arc.end = centre - arc.xAxis * radius;
    arc.endParam = std::numbers::pi;
    return arc;
}
} // namespace

TEST(CurveBoxesTest, AnEdgeIsBoxedAsTheCurveItMakes)
{
    const Vec3 up{0, 0, 1};
    const Vec3 slanted = Vec3{0.3, -0.4, 0.866}.normalised();
    const std::vector<EdgeCurve> edges = {
        EdgeCurve::ClosedCircle({0.005, 0.005, 0.008}, up, 0.001),
        EdgeCurve::ClosedCircle({0.015, 0.005, 0.0}, up, 0.002),
        EdgeCurve::StraightLine({0, 0, 0}, {1, 0, 0}),
        EdgeCurve::ClosedCircle({0.025, -0.005, 0.3}, up, 0.0015),
        ClosedArc({0.1, 0.2, 0.3}, up, 0.004),
        EdgeCurve::ClosedCircle({0.035, 0.005, 0.008}, up, 0.001),
        HalfArc({0.1, 0.2, 0.3}, up, 0.004),
        EdgeCurve::ClosedCircle({0.045, 0.005, 0.008}, up, 0.003),
        EdgeCurve::ClosedCircle({-0.2, 0.1, 0.05}, slanted, 0.01),
        EdgeCurve::ClosedCircle({0.055, 0.005, 0.008}, up, 0.001),
        EdgeCurve::ClosedCircle({-0.3, 0.2, 0.05}, slanted, 0.02),
        HalfArc({0.1, 0.2, 0.3}, slanted, 0.004),
        EdgeCurve::ClosedCircle({-0.4, 0.3, 0.05}, slanted, 0.03),
    };
    CurveBoxes edgeBoxes;
    for (std::size_t i = 0; i < edges.size(); ++i)
    {
        // A fresh set of boxes per curve: what it gives depends on nothing that came before.
        CurveBoxes curveBoxes;
        EXPECT_EQ(Bits(edgeBoxes.box(edges[i])), Bits(curveBoxes.box(Curve(edges[i]))))
            << "edge " << i;
    }
}
} // namespace vortell::test
