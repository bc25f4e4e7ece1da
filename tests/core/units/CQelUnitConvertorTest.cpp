/*
 * Checks unit conversions against tables of expected results, one for lengths and angles and one
 * for masses. In the first, a row names the operation and Convert turns it into the matching call;
 * the mass test makes its calls directly. The rows also fix what happens to codes outside the
 * tables: a length or angle comes back unchanged, whereas a mass becomes 0.
 */
#include "CQelUnitConvertor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
enum class Operation
{
    FromMeters,
    InMeters,
    OneUnitToAnother
};

// For FromMeters, fromUnit is the unit converted to, despite its name. toUnit is used only by
// OneUnitToAnother and is 0 in the other rows.
struct Case
{
    Operation operation;
    double value;
    LONG kind;
    LONG fromUnit; // the unit of FromMeters and InMeters
    LONG toUnit;
    double expected;
};

constexpr LONG kLength = 1;
constexpr LONG kAngle = 3;

// The kind decides whether a unit code applies: kinds 0 and 10 return the value unchanged, while
// kind 7 converts like a length, 0.0254 giving 25.4 in unit 0. Unknown codes such as 11 or -1 also
// leave the value alone.
const Case kCases[] = {
    {Operation::FromMeters, 0.0254, kLength, 3, 0, 1.0},
    {Operation::FromMeters, 0.0254, 0, 3, 0, 0.0254},
    {Operation::FromMeters, 0.0254, 10, 3, 0, 0.0254},
    {Operation::FromMeters, 0.0254, 7, 0, 0, 25.4},
    {Operation::FromMeters, 0.0254, kAngle, 3, 0, 0.0254},
    {Operation::FromMeters, 2.0, kLength, 1, 0, 200.0},
    {Operation::FromMeters, 2.0, kLength, 2, 0, 2.0},
    {Operation::FromMeters, 0.3048, kLength, 4, 0, 1.0},
    {Operation::FromMeters, 0.0254, kLength, 5, 0, 1.0},
    {Operation::FromMeters, 1e-9, kLength, 6, 0, 10.0},
    {Operation::FromMeters, 1e-9, kLength, 7, 0, 1.0},
    {Operation::FromMeters, 1e-6, kLength, 8, 0, 1.0},
    {Operation::FromMeters, 0.0000254, kLength, 9, 0, 1.0},
    {Operation::FromMeters, 0.0000000254, kLength, 10, 0, 1.0},
    {Operation::FromMeters, 2.0, kLength, 11, 0, 2.0},
    {Operation::FromMeters, 2.0, kLength, -1, 0, 2.0},
    {Operation::FromMeters, std::numbers::pi, kAngle, 0, 0, 180.0},
    {Operation::FromMeters, std::numbers::pi / 180.0, kAngle, 1, 0, 60.0},
    {Operation::FromMeters, std::numbers::pi / 180.0, kAngle, 2, 0, 3600.0},
    {Operation::InMeters, 180.0, kAngle, 0, 0, std::numbers::pi},
    {Operation::InMeters, 1.0, kLength, 3, 0, 0.0254},
    {Operation::InMeters, 12.5, kLength, 0, 0, 0.0125},
    {Operation::InMeters, 12.5, 0, 0, 0, 12.5},
    {Operation::InMeters, 12.5, kAngle, 3, 0, 12.5},
    {Operation::OneUnitToAnother, 1.0, kLength, 3, 0, 25.4},
    {Operation::OneUnitToAnother, 1.0, kAngle, 0, 1, 60.0},
    {Operation::OneUnitToAnother, 1.0, kLength, 4, 3, 12.0},
    {Operation::OneUnitToAnother, 1.0, 10, 4, 3, 1.0},
};

// The argument order differs: the first two methods take the unit before the kind, the third takes
// the kind first. All of these are LONG, so a swap would compile unnoticed.
double Convert(const Case& c)
{
    const CQelUnitConvertor convertor;
    switch (c.operation)
    {
    case Operation::FromMeters:
        return convertor.ConversionFromMeters(c.value, c.fromUnit, c.kind);
    case Operation::InMeters:
        return convertor.ConversionInMeters(c.value, c.fromUnit, c.kind);
    case Operation::OneUnitToAnother:
        return convertor.ConversionFromOneUnitToAnother(c.value, c.kind, c.fromUnit, c.toUnit);
    }
    return 0.0;
}
} // namespace

TEST(CQelUnitConvertor, ConvertsLengthsAndAnglesByUnitCode)
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message()
                     << "operation " << static_cast<int>(c.operation) << ", value " << c.value
                     << ", kind " << c.kind << ", units " << c.fromUnit << " -> " << c.toUnit);
        // The tolerance grows with results above 1 and stays at 1e-9 below: 3600 may be off by
        // 3.6e-6, and 0.0254 by 1e-9.
        EXPECT_NEAR(Convert(c), c.expected, 1e-9 * std::max(1.0, std::abs(c.expected)));
    }
}

// Converts 2.0 between each pair of the codes 1 to 4, also from a code to itself. The codes 0 and
// 5 lie outside the table on either side and give 0.
TEST(CQelUnitConvertor, ConvertsMassesByTheirTable)
{
    const struct
    {
        LONG from;
        LONG to;
        double expected;
    } cases[] = {
        {1, 1, 2.0},       {1, 2, 0.002},    {1, 3, 0.000002},  {1, 4, 4.4092449520759166e-6},
        {2, 1, 2000.0},    {2, 2, 2.0},      {2, 3, 0.002},     {2, 4, 0.0044092449520759168},
        {3, 1, 2000000.0}, {3, 2, 2000.0},   {3, 3, 2.0},       {3, 4, 4.409244952075917},
        {4, 1, 907184.8},  {4, 2, 907.1848}, {4, 3, 0.9071848}, {4, 4, 2.0},
        {5, 3, 0.0},       {0, 3, 0.0},      {3, 5, 0.0},       {3, 0, 0.0},
    };
    const CQelUnitConvertor convertor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Allows only a few units in the last place, so the expected values need their full digits
        // and a slightly different factor would fail.
        EXPECT_DOUBLE_EQ(convertor.ConversionFromOneUnitToAnotherForMass(2.0, c.from, c.to),
                         c.expected);
    }
}
