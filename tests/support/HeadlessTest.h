// A test of the headless window system: a driver for the test's input and
// answers, and a clean desktop after each test.
#pragma once

#include <uidriver/Driver.h>

#include <gtest/gtest.h>

namespace qelvane::test
{
class HeadlessTest : public testing::Test
{
protected:
    void TearDown() override { user::headless::reset(); }

    uidriver::Driver m_driver;
};
} // namespace qelvane::test
