// The suite fixture of the machining rules: the library loaded once, as the engine loads it
// for a run, and its rules registered as the engine registers them.
#pragma once

#include "LoadedMirelok.h"

#include <RegisteredRule.h>

#include <gtest/gtest.h>

#include <memory>

// Loads mirelok once per suite, as the engine loads it for a run; each test starts with two
// decimal places and no maximum drill size.
class MirelokRuleTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_mirelok = std::make_unique<LoadedMirelok>(); }
    static void TearDownTestSuite() { s_mirelok.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(s_mirelok->IsLoaded());
        s_mirelok->setDecPlaces(2, 2);
        s_mirelok->setMaxDrillSize(0.0);
    }

    static RegisteredRule Register(QELRuleType_e id, LONG lengthUnit = 0, LONG angleUnit = 0)
    {
        return RegisteredRule(*s_mirelok, id, lengthUnit, angleUnit);
    }

    static inline std::unique_ptr<LoadedMirelok> s_mirelok;
};
