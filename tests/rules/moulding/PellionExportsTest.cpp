/*
 * Calls pellion's exports directly and checks their return codes, the rules they make and the
 * limits they store. Rules come from getRule, either raw or through RegisteredRule, and setRule
 * then changes their limit. The last test also runs a rule over a recognised part, since decimal
 * places show only in messages. Those places are state shared by later tests, so they are set back
 * at the end.
 */
#include "MouldedBlocks.h"
#include "MouldedRun.h"

#include <CQELIMMaximumWallThicknessRule.h>
#include <CQELIMMinimumWallThicknessRule.h>
#include <PellionExports.h>

#include <StagedLanguageModule.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>

namespace
{
TEST(PellionExports, OffersThreeOfTheFiveRuleLibraryExports)
{
    // GetModuleHandleW finds only a module that is already loaded and loads none, so the handle is
    // checked before it is used for the lookups.
    const HMODULE pellion = GetModuleHandleW(L"pellion");
    ASSERT_NE(pellion, nullptr);
    for (const char* name : {"getRule", "setRule", "setDecPlaces"})
        EXPECT_NE(GetProcAddress(pellion, name), nullptr) << name;
    for (const char* name : {"setMaxDrillSize", "SetDrillParameters"})
        EXPECT_EQ(GetProcAddress(pellion, name), nullptr) << name;
}

TEST(PellionExports, GetRuleMakesTheTwoWallThicknessRules)
{
    const std::filesystem::path language = qelvane::test::StagedEnglishModule().parent_path();
    const struct
    {
        int id;
        const char* className;
        const char* page;
        const wchar_t* name;
        LONG parameterId;
        QelOperator_e limitOperator;
        double defaultLimit;
    } rules[] = {
        {6001, "CQELIMMinimumWallThicknessRule", "CQELIMMinimumWallThicknessRule.html",
         L"Minimum Wall Thickness", 77, QelOp_AtLeast, 2.0},
        {6002, "CQELIMMaximumWallThicknessRule", "CQELIMMaximumWallThicknessRule.html",
         L"Maximum Wall Thickness", 78, QelOp_AtMost, 3.0},
    };
    for (const auto& made : rules)
    {
        SCOPED_TRACE(made.id);
        CQelRule* created = nullptr;
        ASSERT_EQ(getRule(made.id, &created), 0);
        // getRule passes ownership to its caller, so the rule is wrapped before any further
        // assertion can leave the test.
        const std::unique_ptr<CQelRule> rule(created);
        const CQelRule& madeRule = *rule;
        // typeid on a reference to a polymorphic object names its dynamic type. The name's form
        // depends on the compiler, hence a search for the class name instead of a comparison.
        EXPECT_NE(std::string(typeid(madeRule).name()).find(made.className), std::string::npos);
        EXPECT_EQ(rule->m_ruleType, made.id);
        EXPECT_EQ(std::wstring(rule->GetDescriptionPath()),
                  (language / "qelvane" / made.page).wstring());
        // The name, the parameter and its default are checked only after these two calls, made in
        // the same order as in RegisteredRule.
        rule->initializeParamStorage();
        rule->updateRule(0, 0);
        EXPECT_EQ(rule->m_name, CString(made.name));
        ASSERT_EQ(rule->m_paramArray.GetSize(), 1);
        const CQelParameter<double>* limit = rule->GetDoubleItem(made.parameterId);
        ASSERT_NE(limit, nullptr);
        EXPECT_EQ(limit->m_operator, made.limitOperator);
        ASSERT_EQ(limit->m_values.GetSize(), 1);
        EXPECT_EQ(limit->m_values[0], made.defaultLimit);
        EXPECT_TRUE(rule->UpdateRule(rule.get()));
    }
}

TEST(PellionExports, GetRuleGivesNoRuleForAnotherId)
{
    // The pointer starts out non-null, so that the test can see getRule clear it. The ids 6000 and
    // 6003 are the direct neighbours of the two valid ones.
    CQelRule stale;
    for (const int id : {5001, 1001, 6000, 6003, 0, -1})
    {
        CQelRule* rule = &stale;
        EXPECT_EQ(getRule(id, &rule), -1) << id;
        EXPECT_EQ(rule, nullptr) << id;
    }
    EXPECT_EQ(getRule(6001, nullptr), -1);
}

// The limit arrives in the document's unit and is stored as it is, whatever unit codes come
// with it.
TEST(PellionExports, SetRuleStoresTheFirstValueAsTheLimit)
{
    for (const int id : {6001, 6002})
    {
        SCOPED_TRACE(id);
        const auto rule = RegisteredRule(id, 3);
        CQelRule* pointer = rule.get();
        // The count is 2, yet only 0.08 may be stored. The rule was registered with unit code 3
        // and setRule gets 0, so a conversion between units would show as a changed limit.
        double values[] = {0.08, 9.0};
        EXPECT_EQ(setRule(&pointer, 2, values, 0, 2), 0);
        // The limit can be read from the parameter and from limitValue, and both must follow
        // setRule.
        EXPECT_EQ(rule->GetDoubleItem(id == 6001 ? 77 : 78)->m_values[0], 0.08);
        EXPECT_EQ(dynamic_cast<CQELIMWallThicknessRule&>(*rule).limitValue, 0.08);
        // Registering again brings back the default.
        rule->updateRule(3, 0);
        EXPECT_EQ(dynamic_cast<CQELIMWallThicknessRule&>(*rule).limitValue, id == 6001 ? 2.0 : 3.0);
    }
}

TEST(PellionExports, SetRuleRefusesWhatItCannotStore)
{
    const auto rule = RegisteredRule(6001, 0);
    auto& wallRule = dynamic_cast<CQELIMWallThicknessRule&>(*rule);
    CQelRule* pointer = rule.get();
    CQelRule* none = nullptr;
    // Differs from the default of 2, so the check of limitValue after the four refused calls would
    // reveal a value stored despite the -1.
    double value = 1.5;
    EXPECT_EQ(setRule(nullptr, 1, &value, 0, 0), -1);
    EXPECT_EQ(setRule(&none, 1, &value, 0, 0), -1);
    EXPECT_EQ(setRule(&pointer, 0, &value, 0, 0), -1) << "no value is handed over";
    EXPECT_EQ(setRule(&pointer, 1, nullptr, 0, 0), -1);
    EXPECT_EQ(wallRule.limitValue, 2.0);

    // A rule of the id that is not this library's class is not touched.
    CQelRule stranger(QEL_IM_MINIMUM_WALL_THICKNESS, 0, QEL_RULE_STATUS_NONE,
                      QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_NONE);
    // The id alone does not make a rule acceptable: this one has the minimum rule's id but is a
    // plain CQelRule, and setRule answers -1.
    CQelRule* strangerPointer = &stranger;
    EXPECT_EQ(setRule(&strangerPointer, 1, &value, 0, 0), -1);
    // Another library's rule is left alone, and the call succeeds.
    CQelRule other(QEL_HOLE_RATIO, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE,
                   QEL_SEVERITY_NONE);
    // Taken before the call, to show afterwards that setRule added no parameter to the foreign
    // rule.
    const int parameters = other.m_paramArray.GetSize();
    CQelRule* otherPointer = &other;
    EXPECT_EQ(setRule(&otherPointer, 1, &value, 0, 0), 0);
    EXPECT_EQ(other.m_paramArray.GetSize(), parameters);
}

// Decimal places reach later messages; a negative count is taken as none.
TEST(PellionExports, SetDecPlacesShapesLaterMessages)
{
    qelvane::test::PartBuilder builder("mm", 2);
    // A height of 1.2346 tells the cases apart: three places round it to 1.235, none to 1, and -4
    // gives the same text as none. It also lies under the default minimum of 2, so the rule has
    // something to report.
    moulded_blocks::AddBlock(builder.AddBody(), {"b", {0, 0, 0}, {20, 20, 1.2346}});
    const RecognisedMouldedPart part(builder.Json());
    const struct
    {
        int places;
        const wchar_t* message;
    } cases[] = {
        {3, L"Wall thickness 1.235 mm is less than the minimum 2 mm"},
        {0, L"Wall thickness 1 mm is less than the minimum 2 mm"},
        {-4, L"Wall thickness 1 mm is less than the minimum 2 mm"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.places);
        EXPECT_EQ(setDecPlaces(c.places, c.places), 0);
        const auto rule = RegisteredRule(6001, 0);
        const auto results = RunRule(*rule, part.document());
        // The block's top and bottom each give a finding; the first is enough to check the
        // wording.
        ASSERT_EQ(results->getNumResults(), 2);
        EXPECT_EQ(std::wstring(results->getResult(0)->getMessage()), c.message);
    }
    // The setting outlives this test, so two places are put back for tests that run later in the
    // same process.
    setDecPlaces(2, 2);
}
} // namespace
