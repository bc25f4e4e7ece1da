/*
 * Checks that NormalizeVector scales its arguments in place and returns true, or returns false and
 * leaves them unchanged.
 */
#include <NormalizeVector.h>

#include <gtest/gtest.h>

namespace
{
TEST(NormalizeVector, MakesAUnitVector)
{
    double x = 0.0;
    double y = 3.0;
    double z = 4.0;
    EXPECT_TRUE(NormalizeVector(x, y, z));
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, 0.6);
    EXPECT_DOUBLE_EQ(z, 0.8);

    x = -2e-6;
    y = 0.0;
    z = 0.0;
    EXPECT_TRUE(NormalizeVector(x, y, z));
    EXPECT_DOUBLE_EQ(x, -1.0);
}

TEST(NormalizeVector, LeavesANearZeroVectorAlone)
{
    // The length is about 1.005e-6 and is refused, while 2e-6 above is still normalised.
    double x = 0.0;
    double y = -1e-6;
    double z = 1e-7;
    EXPECT_FALSE(NormalizeVector(x, y, z));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, -1e-6);
    EXPECT_EQ(z, 1e-7);
}
} // namespace
