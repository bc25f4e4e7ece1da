/*
 * Runs one table through CompareWithLimit, whose arguments are the operator code, the limit and
 * then the value, and checks the verdict on both sides of the tolerance.
 */
#include <CompareWithLimit.h>

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct Case
{
    int op;
    double limit;
    double value;
    bool passes;
};

TEST(CompareWithLimit, PassesWithinTheToleranceOfItsOperator)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A gap of 1e-6 is already outside the tolerance. Strict operator 5 needs the value clearly
    // below: 0.9999985 passes against 1.0, 0.9999995 does not. NaN on either side fails.
    const Case cases[] = {
        {8, 2.75, 2.75, true},      {8, 2.75, 2.7500009, true},  {8, 2.75, 2.750001, false},
        {8, 2.75, 3.0, false},      {7, 75.0, 74.9999995, true}, {7, 75.0, 74.999999, false},
        {7, 75.0, 80.0, true},      {3, 1.0, 1.0, true},         {3, 1.0, 1.0000009, true},
        {3, 1.0, 1.000001, false},  {3, 1.0, 0.999999, false},   {5, 1.0, 0.9999985, true},
        {5, 1.0, 0.9999995, false}, {5, 1.0, 1.0, false},        {6, 1.0, 1.0000015, true},
        {6, 1.0, 1.0000005, false}, {1, 1.0, 1.0, false},        {0, 1.0, 1.0, false},
        {4, 1.0, 1.0, false},       {9, 1.0, 1.0, false},        {8, 2.75, nan, false},
        {7, nan, 1.0, false},       {5, nan, nan, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareWithLimit(c.op, c.limit, c.value), c.passes)
            << "operator " << c.op << ", limit " << c.limit << ", value " << c.value;
}
} // namespace
