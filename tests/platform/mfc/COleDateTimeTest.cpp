/*
 * Checks how COleDateTime turns calendar fields into an automation date, a double that counts days
 * from 30 December 1899, and how its status and comparisons behave. Two tests run tables of valid
 * and invalid fields; the third compares values built straight from doubles.
 */
#include <ATLComTime.h>

#include <gtest/gtest.h>

namespace
{
TEST(COleDateTimeTest, FieldsGiveTheAutomationDate)
{
    struct Case
    {
        int year, month, day, hour, minute, second;
        DATE expected;
    };
    // Before day zero the fraction still counts forward within the day: 29 December 1899 at 06:00
    // is day -1 with 0.25 appended, so -1.25 and not -0.75.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},      {1900, 1, 1, 0, 0, 0, 2.0},
        {2000, 1, 1, 12, 0, 0, 36526.5},   {1899, 12, 29, 6, 0, 0, -1.25},
        {2024, 2, 29, 18, 0, 0, 45351.75},
    };
    for (const auto& c : cases)
    {
        const COleDateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(COleDateTime::valid, date.GetStatus());
        EXPECT_DOUBLE_EQ(c.expected, date.m_dt) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(COleDateTimeTest, FieldsOutOfRangeAreInvalid)
{
    const int cases[][6] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {99, 1, 1, 0, 0, 0},
                            {2024, 1, 1, 24, 0, 0}, {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 0, 60, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(COleDateTime::invalid,
                  COleDateTime(c[0], c[1], c[2], c[3], c[4], c[5]).GetStatus());
}

TEST(COleDateTimeTest, ValueSemantics)
{
    const COleDateTime empty;
    EXPECT_EQ(0.0, empty.m_dt);
    EXPECT_EQ(COleDateTime::valid, empty.GetStatus());
    COleDateTime copy = COleDateTime(45000.5);
    EXPECT_TRUE(copy == COleDateTime(45000.5));
    copy.SetStatus(COleDateTime::invalid);
    // Status takes part in equality: both sides hold 45000.5, yet they differ once one is marked
    // invalid.
    EXPECT_FALSE(copy == COleDateTime(45000.5));
    EXPECT_TRUE(COleDateTime(1.0) < COleDateTime(2.0));
    EXPECT_TRUE(COleDateTime(2.0) > COleDateTime(1.0));
}
} // namespace
