// Compares kernel points and vectors coordinate by coordinate.
#pragma once

#include <gtest/gtest.h>

template <class Actual, class Expected>
void ExpectNear(const Actual& actual, const Expected& expected, double tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}
