/*
 * Checks the unit convertor three ways: between two unit codes, out of and into internal units,
 * and between decimal degrees and a split into degrees, minutes and seconds. The first and last
 * tests loop over tables of cases, and the last feeds each split back into the joining call.
 */
#include <CUnitConvertor.h>

#include <gtest/gtest.h>

#include <numbers>

namespace
{
struct Conversion
{
    double value;
    int kind;
    LONG from;
    LONG to;
    double expected;
};

TEST(CUnitConvertor, ConvertsBetweenUnitCodes)
{
    const double x = 12.375;
    // Rows with x expect the value back unchanged: equal codes, code -1, and the listed codes of
    // kinds 2 and 3 that convert nothing.
    const Conversion cases[] = {
        {1.0, 1, 3, 0, 25.4},    {25.4, 1, 0, 5, 1.0},
        {1.0, 1, 2, 1, 100.0},   {1.0, 1, 4, 3, 12.0},
        {1.0, 1, 9, 10, 1000.0}, {1.0, 1, 8, 7, 1000.0},
        {1.0, 1, 6, 7, 0.1},     {1.0, 2, 0, 3, 1.0 / 60.0},
        {1.0, 2, 3, 0, 60.0},    {1.0, 2, 0, 1, 60.0},
        {1.0, 2, 1, 2, 60.0},    {x, 1, 11, 11, x},
        {x, 1, -1, 2, x},        {x, 2, 4, 5, x},
        {x, 3, 0, 3, x},
    };
    const CUnitConvertor convertor;
    // The tolerance scales with the expected value, so a row expecting a negative result would
    // fail whatever came back.
    for (const Conversion& c : cases)
        EXPECT_NEAR(convertor.ConversionFromOneUnitToAnother(c.value, c.kind, c.from, c.to),
                    c.expected, 1e-9 * c.expected)
            << c.value << " kind " << c.kind << " from " << c.from << " to " << c.to;
}

TEST(CUnitConvertor, ConvertsFromAndIntoInternalUnits)
{
    const CUnitConvertor convertor;
    EXPECT_DOUBLE_EQ(convertor.ConversionFromMeters(0.5, 0, 1), 500.0);
    EXPECT_DOUBLE_EQ(convertor.ConversionInMeters(500.0, 0, 1), 0.5);
    EXPECT_DOUBLE_EQ(convertor.ConversionInMeters(0.5, 3, 1), 0.5 / 39.370078740157);
    EXPECT_NEAR(convertor.ConversionFromMeters(std::numbers::pi, 0, 2), 180.0, 1e-9);
    // These factors are close to 3/pi and pi/3 but differ by more than the four ULPs allowed here,
    // so exact quotients cannot replace them.
    EXPECT_DOUBLE_EQ(convertor.ConversionFromMeters(std::numbers::pi, 3, 2),
                     std::numbers::pi * 0.9549296585513667);
    EXPECT_DOUBLE_EQ(convertor.ConversionInMeters(3.0, 3, 2), 3.0 * 1.0471975511966036);
    EXPECT_DOUBLE_EQ(convertor.ConversionFromMeters(2.0, 7, 3), 2.0);
}

TEST(CUnitConvertor, SplitsDegreesIntoMinutesAndSecondsAndJoinsThemAgain)
{
    const struct
    {
        double degrees;
        int form;
        double expected[3];
    } cases[] = {
        {10.5, 1, {10.0, 30.0, 0.0}},    {10.51, 2, {10.0, 30.0, 36.0}},
        {-10.5, 1, {-10.0, -30.0, 0.0}}, {-10.51, 2, {-10.0, -30.0, -36.0}},
        {10.5, 3, {10.0, 7.0, 7.0}},
    };
    const CUnitConvertor convertor;
    for (const auto& c : cases)
    {
        // The sevens show which elements are written: form 3 leaves the last two alone, so only
        // forms 1 and 2 can be joined again.
        double out[3] = {7.0, 7.0, 7.0};
        convertor.ConversionToDegMinSec(out, c.degrees, c.form);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(out[i], c.expected[i], 1e-9) << c.degrees << " form " << c.form;
        if (c.form == 1 || c.form == 2)
        {
            EXPECT_NEAR(convertor.ConversionFromDegMinSec(out[0], out[1], out[2]), c.degrees, 1e-9)
                << c.degrees << " form " << c.form;
        }
    }
}
} // namespace
