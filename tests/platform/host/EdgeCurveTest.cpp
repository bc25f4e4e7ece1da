// An edge's curve comes back from the body's table bit for bit: what the table does not keep of a
// line or a closed circle is worked out exactly as the reader worked it out, and the rest is kept.
#include "PartModel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace vortell::test
{
namespace
{
std::vector<std::uint64_t> Bits(const Curve& curve)
{
    std::vector<std::uint64_t> bits{static_cast<std::uint64_t>(curve.kind)};
    for (const Vec3& v : {curve.start, curve.end, curve.centre, curve.normal, curve.xAxis})
        for (const double d : {v.x, v.y, v.z})
            bits.push_back(std::bit_cast<std::uint64_t>(d));
    for (const double d : {curve.radius, curve.endParam})
        bits.push_back(std::bit_cast<std::uint64_t>(d));
    return bits;
}

Curve Circle(const Vec3& centre, const Vec3& xAxis, double radius, const Vec3& start,
             const Vec3& end, double span)
{
    Curve curve;
    curve.kind = voCurveCircle;
    curve.centre = centre;
    curve.normal = {0, 0, 1};
    curve.xAxis = xAxis;
    curve.radius = radius;
    curve.start = start;
    curve.end = end;
    curve.endParam = span;
    return curve;
}

TEST(EdgeCurveTest, CurvesComeBackBitForBit)
{
    constexpr double kTurn = 2 * std::numbers::pi;
    const Vec3 centre{0.015, 0.005, 0.008};
    const Vec3 xAxis{1, 0, 0};
    // Where the reader puts a closed circle's start when the file gives none.
    const Vec3 derived = centre + xAxis * 0.002;
    Curve line;
    line.start = {0.32, 0, 0};
    line.end = {0.32, 0.32, 0};
    line.endParam = 0.32;
    Curve longLine = line;
    longLine.endParam = 0.5;
    const Vec3 turned{0, 1, 0};
    const Vec3 turnedStart = centre + turned * 0.002;
    const Vec3 given{0.0150000000000001, 0.003, 0.008};
    const Vec3 quarter{0.015, 0.007, 0.008};
    const struct
    {
        std::string name;
        Curve curve;
    } cases[] = {
        {"line", line},
        {"line whose span is not its length", longLine},
        {"closed circle without given ends", Circle(centre, xAxis, 0.002, derived, derived, kTurn)},
        {"slanted closed circle as the reader makes it",
         EdgeCurve::ClosedCircle(centre, {0.6, 0, 0.8}, 0.002)},
        {"closed circle turned about its normal",
         Circle(centre, turned, 0.002, turnedStart, turnedStart, kTurn)},
        {"closed circle with its given start",
         Circle(centre, {0, -1, 0}, 0.002, given, given, kTurn)},
        {"closed circle whose ends differ within the tolerance",
         Circle(centre, xAxis, 0.002, derived, {0.017, 0.0050000001, 0.008}, kTurn)},
        {"arc", Circle(centre, xAxis, 0.002, derived, quarter, kTurn / 4)},
        {"start that differs only in the sign of a zero",
         Circle({0, 0, 0}, xAxis, 1.0, {1, -0.0, 0}, {1, -0.0, 0}, kTurn)},
    };
    for (const auto& [name, curve] : cases)
    {
        const EdgeCurve stored = curve;
        EXPECT_EQ(Bits(stored), Bits(curve)) << name;
        EXPECT_EQ(stored.isClosed(), (curve.end - curve.start).length() <= kLengthTolerance)
            << name;
        const EdgeCurve copy = stored;
        EXPECT_EQ(Bits(copy), Bits(curve)) << name;
        // An assigned copy outlives what it was copied from.
        EdgeCurve assigned = EdgeCurve::StraightLine({0, 0, 0}, {1, 0, 0});
        {
            const EdgeCurve source = curve;
            assigned = source;
        }
        EXPECT_EQ(Bits(assigned), Bits(curve)) << name;
    }
}

// A table tells a line from a circle by the radius, which a circle must have.
TEST(EdgeCurveTest, ACircleWithoutARadiusIsRefused)
{
    Curve circle;
    circle.kind = voCurveCircle;
    circle.normal = {0, 0, 1};
    circle.xAxis = {1, 0, 0};
    circle.endParam = 2 * std::numbers::pi;
    EXPECT_THROW(EdgeCurve{circle}, std::invalid_argument);
    EXPECT_THROW(EdgeCurve::ClosedCircle({0, 0, 0}, {0, 0, 1}, 0.0), std::invalid_argument);
}
} // namespace
} // namespace vortell::test
