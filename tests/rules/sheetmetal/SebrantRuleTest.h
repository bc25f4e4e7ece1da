// The suite fixture of the sheet-metal rules: the library loaded once, as the engine loads
// it for a run, and its rules registered as the engine registers them.
#pragma once

#include "LoadedSebrant.h"

#include <RegisteredRule.h>

#include <gtest/gtest.h>

#include <memory>

class SebrantRuleTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_sebrant = std::make_unique<LoadedSebrant>(); }
    static void TearDownTestSuite() { s_sebrant.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(s_sebrant->IsLoaded());
        s_sebrant->setDecPlaces(2, 2);
        s_sebrant->setMaxDrillSize(0.0);
    }

    static RegisteredRule Register(QELRuleType_e id, LONG lengthUnit = 0)
    {
        return RegisteredRule(*s_sebrant, id, lengthUnit);
    }

    static inline std::unique_ptr<LoadedSebrant> s_sebrant;
};
