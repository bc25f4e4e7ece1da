#include <CQelRule.h>

#include <temp_platform_root.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{
using GetRuleFn = int (*)(int, CQelRule**);
using SetRuleFn = int (*)(CQelRule**, int, double*, LONG, LONG);
using SetDecPlacesFn = int (*)(int, int);
using SetMaxDrillSizeFn = int (*)(double);
using SetDrillParametersFn = int (*)(CQelRule**, CString*);

std::filesystem::path StageDir()
{
    const char* stage = std::getenv("QELVANE_STAGE_DIR");
    return stage ? std::filesystem::path(stage) : std::filesystem::path();
}

// Loads mirelok once, as the rule engine does; its application object starts
// with the load, so every export can reach it.
class MirelokExports : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        root = std::make_unique<qelvane::test::TempPlatformRoot>();
        library = LoadLibraryW((StageDir() / "bin" / "mirelok").wstring().c_str());
    }
    static void TearDownTestSuite()
    {
        if (library)
            FreeLibrary(library);
        library = nullptr;
        root.reset();
    }
    void SetUp() override { ASSERT_NE(library, nullptr) << "mirelok.so loads from stage/bin"; }

    template <class Fn>
    static Fn Export(const char* name)
    {
        return reinterpret_cast<Fn>(GetProcAddress(library, name));
    }

    static inline std::unique_ptr<qelvane::test::TempPlatformRoot> root;
    static inline HMODULE library = nullptr;
};

TEST_F(MirelokExports, OffersTheFiveExports)
{
    for (const char* name :
         {"getRule", "setRule", "setDecPlaces", "setMaxDrillSize", "SetDrillParameters"})
        EXPECT_NE(GetProcAddress(library, name), nullptr) << name;
}

TEST_F(MirelokExports, GetRuleGivesNoRuleForAnUnknownId)
{
    const auto getRule = Export<GetRuleFn>("getRule");
    ASSERT_NE(getRule, nullptr);
    CQelRule stale;
    for (int id : {1007, 0, 5001, 6001, 4002, -1})
    {
        CQelRule* rule = &stale;
        EXPECT_EQ(getRule(id, &rule), -1) << id;
        EXPECT_EQ(rule, nullptr) << id;
    }
}

TEST_F(MirelokExports, SetRuleRefusesANullRule)
{
    const auto setRule = Export<SetRuleFn>("setRule");
    ASSERT_NE(setRule, nullptr);
    double value = 3.5;
    CQelRule* none = nullptr;
    EXPECT_EQ(setRule(nullptr, 1, &value, 0, 0), -1);
    EXPECT_EQ(setRule(&none, 1, &value, 0, 0), -1);
}

// A rule without a limit keeps its parameters; the call still succeeds.
TEST_F(MirelokExports, SetRuleLeavesARuleWithoutLimitAlone)
{
    const auto setRule = Export<SetRuleFn>("setRule");
    ASSERT_NE(setRule, nullptr);
    CQelRule rule(QEL_HOLE_BOTTOM, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE,
                  QEL_SEVERITY_NONE);
    const int parameters = rule.m_paramArray.GetSize();
    double value = 3.5;
    CQelRule* pointer = &rule;
    EXPECT_EQ(setRule(&pointer, 1, &value, 3, 0), 0);
    EXPECT_EQ(rule.m_paramArray.GetSize(), parameters);
    EXPECT_EQ(pointer, &rule);
}

TEST_F(MirelokExports, SettersAcceptAnyValue)
{
    const auto setDecPlaces = Export<SetDecPlacesFn>("setDecPlaces");
    const auto setMaxDrillSize = Export<SetMaxDrillSizeFn>("setMaxDrillSize");
    ASSERT_NE(setDecPlaces, nullptr);
    ASSERT_NE(setMaxDrillSize, nullptr);
    for (int places : {3, 0, -4, 15, 40})
        EXPECT_EQ(setDecPlaces(places, places), 0) << places;
    for (double size : {0.02, 0.0, -1.0, 0.045})
        EXPECT_EQ(setMaxDrillSize(size), 0) << size;
}

TEST_F(MirelokExports, SetDrillParametersLeavesOtherRulesAlone)
{
    const auto setDrillParameters = Export<SetDrillParametersFn>("SetDrillParameters");
    ASSERT_NE(setDrillParameters, nullptr);
    CString parameters[4] = {L"Metric", L"mm", L"0.1", L"mm"};
    CQelRule rule(QEL_HOLE_RATIO, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE,
                  QEL_SEVERITY_NONE);
    CQelRule* pointer = &rule;
    CQelRule* none = nullptr;
    EXPECT_EQ(setDrillParameters(&pointer, parameters), 0);
    EXPECT_EQ(setDrillParameters(&none, parameters), 0);
    EXPECT_EQ(setDrillParameters(nullptr, parameters), 0);
    EXPECT_TRUE(rule.m_sizeTableSystem.IsEmpty());
}
} // namespace
