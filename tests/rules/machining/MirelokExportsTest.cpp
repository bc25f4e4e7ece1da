/*
 * Calls the five exports of the mirelok library directly, without the engine. MirelokLibrary loads
 * the library once for a suite and asks only that the module is there; MirelokExports builds on it
 * and also asks for the exports, since its tests call them. Rules come from getRule as bare
 * pointers that the test must own, and they are registered by initializeParamStorage and
 * updateRule before their names and parameters are read. The remaining tests pin the return codes
 * for unknown ids, null rules and unusual values.
 */
#include "LoadedMirelok.h"

#include <CQelRule.h>

#include <StagedLanguageModule.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{
// Loads mirelok once per suite, as the rule engine does; its application object starts
// with the load, so every export can reach it.
class MirelokLibrary : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_mirelok = std::make_unique<LoadedMirelok>(); }
    static void TearDownTestSuite() { s_mirelok.reset(); }
    void SetUp() override
    {
        // Only the module is required here, so that a missing export is reported by its name in
        // the test below and not as a failed load.
        ASSERT_NE(s_mirelok->module(), nullptr) << "mirelok.so loads from stage/bin";
    }

    static inline std::unique_ptr<LoadedMirelok> s_mirelok;
};

TEST_F(MirelokLibrary, OffersTheFiveExports)
{
    // A check that is not fatal, so one run lists every missing name.
    for (const char* name :
         {"getRule", "setRule", "setDecPlaces", "setMaxDrillSize", "SetDrillParameters"})
        EXPECT_NE(GetProcAddress(s_mirelok->module(), name), nullptr) << name;
}

// The tests that call the exports, which need all five.
class MirelokExports : public MirelokLibrary
{
protected:
    void SetUp() override
    {
        // Replaces the base check without calling it, because IsLoaded covers the module together
        // with its exports.
        ASSERT_TRUE(s_mirelok->IsLoaded()) << "mirelok.so and its five exports load from stage/bin";
    }
};

// The library's folder is stage/bin, so its language folder is stage/Lang/english.
TEST_F(MirelokExports, LoadsTheLanguageModuleOfTheStagedLanguageFolder)
{
    const std::filesystem::path module = qelvane::test::StagedEnglishModule();
    const std::filesystem::path language = module.parent_path();
    // GetModuleHandleW finds only modules that are already loaded and loads none, so a handle
    // proves that mirelok itself brought the language module in.
    EXPECT_NE(GetModuleHandleW(module.wstring().c_str()), nullptr);

    CQelRule* created = nullptr;
    ASSERT_EQ(s_mirelok->getRule(QEL_HOLE_RATIO, &created), 0);
    // getRule hands the rule over to the caller; the unique_ptr deletes it even when a later check
    // ends the test.
    const std::unique_ptr<CQelRule> rule(created);
    EXPECT_EQ(std::wstring(rule->GetDescriptionPath()),
              (language / "qelvane" / "holeratiorule.html").wstring());
    // The name is read only after updateRule, which registers the rule; the description path is
    // there before it.
    rule->updateRule(0, 0);
    EXPECT_EQ(rule->m_name, CString(L"Hole Depth to Diameter Ratio"));
}

// Every rule of the library by its id: class, page, name after registration and parameters
// with their operators (3001 and 3004 too, which the engine never asks for).
TEST_F(MirelokExports, GetRuleMakesTheTurningAndToleranceRules)
{
    struct Made
    {
        int id;
        const char* className;
        const wchar_t* page;
        const wchar_t* name;
        // The name id and operator of each parameter, in the order in which the rule stores them.
        std::vector<std::pair<LONG, QelOperator_e>> parameters;
    };
    const Made rules[] = {
        {3001,
         "TurnAspectRatioRule",
         L"turnaspectratiorule.html",
         L"Turn Part Aspect Ratio",
         {{19, QelOp_AtLeast}}},
        {3002,
         "TurnCornerRadiusRule",
         L"turncornerradiusrule.html",
         L"Turn Corner Radius",
         {{21, QelOp_AtLeast}}},
        {3003,
         "BlindBoreReliefRule",
         L"turnborereliefrule.html",
         L"Blind Bore Relief",
         {{23, QelOp_AtLeast}}},
        {3004,
         "TurnCastPartRule",
         L"turncastpartrule.html",
         L"Faces Perpendicular to Turn-Down Surfaces",
         {}},
        {4001,
         "GdtToleranceRule",
         L"generictolerancerule.html",
         L"Tight Tolerances",
         {{26, QelOp_AtLeast}, {28, QelOp_AtLeast}}},
    };
    for (const Made& made : rules)
    {
        SCOPED_TRACE(made.id);
        CQelRule* created = nullptr;
        ASSERT_EQ(s_mirelok->getRule(made.id, &created), 0);
        const std::unique_ptr<CQelRule> rule(created);
        // typeid gives the class of the object, and not CQelRule, when its operand is a reference
        // to a polymorphic type.
        const CQelRule& madeRule = *rule;
        // The text of name() is left to the compiler and is often mangled, so the class name is
        // searched for inside it.
        EXPECT_NE(std::string(typeid(madeRule).name()).find(made.className), std::string::npos);
        EXPECT_EQ(rule->m_ruleType, made.id);
        EXPECT_TRUE(std::wstring(rule->GetDescriptionPath()).ends_with(made.page));
        // The storage is set up first, then updateRule fills in the name and the parameters.
        rule->initializeParamStorage();
        rule->updateRule(0, 0);
        EXPECT_EQ(rule->m_name, CString(made.name));
        // Fatal, because the loop indexes m_paramArray by the expected count. Rule 3004 expects no
        // parameters, so its loop does not run.
        ASSERT_EQ(rule->m_paramArray.GetSize(), static_cast<int>(made.parameters.size()));
        for (std::size_t i = 0; i < made.parameters.size(); ++i)
        {
            EXPECT_EQ(rule->m_paramArray[static_cast<int>(i)]->m_nameId, made.parameters[i].first);
            EXPECT_EQ(rule->GetDoubleItem(made.parameters[i].first)->m_operator,
                      made.parameters[i].second);
        }
    }
}

TEST_F(MirelokExports, GetRuleGivesNoRuleForAnUnknownId)
{
    // The pointer starts at a real rule, so the null check proves that getRule clears it and does
    // not merely leave it alone. The stale rule lives on the stack and must not be deleted.
    CQelRule stale;
    // 4002 lies just after a known id; 0 and -1 cover values that no rule uses.
    for (int id : {1007, 0, 5001, 6001, 4002, -1})
    {
        CQelRule* rule = &stale;
        EXPECT_EQ(s_mirelok->getRule(id, &rule), -1) << id;
        EXPECT_EQ(rule, nullptr) << id;
    }
}

TEST_F(MirelokExports, SetRuleRefusesANullRule)
{
    double value = 3.5;
    CQelRule* none = nullptr;
    // Both forms of null are refused with -1: no pointer to a rule pointer, and a pointer to a
    // null one.
    EXPECT_EQ(s_mirelok->setRule(nullptr, 1, &value, 0, 0), -1);
    EXPECT_EQ(s_mirelok->setRule(&none, 1, &value, 0, 0), -1);
}

// A rule without a limit keeps its parameters; the call still succeeds.
TEST_F(MirelokExports, SetRuleLeavesARuleWithoutLimitAlone)
{
    CQelRule rule(QEL_HOLE_BOTTOM, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE,
                  QEL_SEVERITY_NONE);
    // The count is taken before the call, so the check holds whatever parameters a bare rule
    // starts with.
    const int parameters = rule.m_paramArray.GetSize();
    double value = 3.5;
    CQelRule* pointer = &rule;
    EXPECT_EQ(s_mirelok->setRule(&pointer, 1, &value, 3, 0), 0);
    EXPECT_EQ(rule.m_paramArray.GetSize(), parameters);
    EXPECT_EQ(pointer, &rule);
}

TEST_F(MirelokExports, SettersAcceptAnyValue)
{
    // Zero, negative and very large places are accepted as well; only the return code 0 is
    // checked, not what the library makes of the value.
    for (int places : {3, 0, -4, 15, 40})
        EXPECT_EQ(s_mirelok->setDecPlaces(places, places), 0) << places;
    for (double size : {0.02, 0.0, -1.0, 0.045})
        EXPECT_EQ(s_mirelok->setMaxDrillSize(size), 0) << size;
}

TEST_F(MirelokExports, SetDrillParametersLeavesOtherRulesAlone)
{
    CString parameters[4] = {L"Metric", L"mm", L"0.1", L"mm"};
    CQelRule rule(QEL_HOLE_RATIO, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE,
                  QEL_SEVERITY_NONE);
    CQelRule* pointer = &rule;
    CQelRule* none = nullptr;
    // Unlike setRule, this export answers 0 for a null rule too; a rule of another kind is simply
    // left as it was.
    EXPECT_EQ(s_mirelok->SetDrillParameters(&pointer, parameters), 0);
    EXPECT_EQ(s_mirelok->SetDrillParameters(&none, parameters), 0);
    EXPECT_EQ(s_mirelok->SetDrillParameters(nullptr, parameters), 0);
    // The field stays empty although the first text names a table system, so nothing was written
    // to the hole ratio rule.
    EXPECT_TRUE(rule.m_sizeTableSystem.IsEmpty());
}
} // namespace
