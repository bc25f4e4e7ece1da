// The engine runs here from a folder without any rule library and without a language
// module: a rule library is found, if at all, by its plain name.
#include "EngineProbe.h"
#include "EngineTestSupport.h"
#include "RecordingCallback.h"

#include "TempPlatformRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using ::testing::ElementsAre;

namespace
{
// Loads the machining library found by the plain name in a working folder holding the given
// library, in a fresh child process, and reports what the engine made of it.
[[noreturn]] void UpdateFromWorkingFolderAndReport(const std::filesystem::path& library)
{
    qelvane::test::TempPlatformRoot root;
    const std::filesystem::path working = root.path() / "working";
    std::filesystem::create_directories(working);
    std::filesystem::copy_file(library, working / "mirelok.so");
    std::filesystem::current_path(working);

    RuleEngine& engine = RuleEngine::getEngine();
    engine.processKind = 7;
    engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);

    std::string keys;
    for (const auto& [key, rule] : engine.ruleMap)
        keys += " " + win32::toUtf8(key.GetString());
    std::fprintf(stderr, "from the working folder %d, kind %d, keys:%s.\n",
                 ModuleFolder(L"mirelok") == std::filesystem::weakly_canonical(working).string(),
                 engine.processKind, keys.c_str());
    std::exit(0);
}

class RuleEngineLoadByPlainNameTest : public ::testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};
} // namespace

TEST(RuleEngineWithoutLibrary, UpdateLeavesTheMapEmptyAndTheProcessKindUnchanged)
{
    qelvane::test::TempPlatformRoot root;
    ASSERT_EQ(ModuleFolder(L"tanvoss"), ENGINE_STAGE_DIR);
    RuleEngine& engine = RuleEngine::getEngine();

    for (QELPartType_e partType :
         {QEL_PART_PRISMATIC, QEL_PART_TURNED, QEL_PART_SHEET_METAL, QEL_PART_INJECTION_MOULDED})
    {
        SCOPED_TRACE(partType);
        engine.processKind = 7;
        engine.update(nullptr, partType, 0, 0);
        EXPECT_TRUE(engine.ruleMap.empty());
        EXPECT_EQ(engine.processKind, 7);

        // Without a library every setter does nothing.
        CString parameters[4] = {L"Metric Unit", L"DocumentUnit", L"0.000001", L"mm"};
        engine.SetHoleRatioRuleValue(3.0, 0, 0);
        engine.SetTolValue(0.1, 1.0, 0, 0);
        engine.SetDecPlaces(3, 1);
        engine.setMaxDrillSize(0.02);
        engine.SetDrillParameters(partType, parameters);
    }
    EXPECT_EQ(GetModuleHandleW(L"mirelok"), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"sebrant"), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"pellion"), nullptr);
}

TEST(RuleEngineWithoutLibrary, ExecuteWithoutRulesReportsOnlyTheStartAndTheEnd)
{
    qelvane::test::TempPlatformRoot root;
    RuleEngine& engine = RuleEngine::getEngine();
    engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);

    RecordingCallback callback;
    std::vector<QELResultSet*> sets;
    EXPECT_FALSE(engine.execute(nullptr, sets, &callback));

    EXPECT_THAT(callback.calls, ElementsAre("Progress 0", "Progress 100"));
    EXPECT_TRUE(sets.empty());
}

TEST(RuleEngineWithoutLanguage, CatalogueNamesAreEmpty)
{
    ASSERT_EQ(GetModuleHandleW(L"velmorra"), nullptr);
    const CQelRule rule(QEL_HOLE_RATIO, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE,
                        QEL_SEVERITY_NONE);
    EXPECT_TRUE(rule.m_name.IsEmpty());
    ASSERT_EQ(rule.m_paramArray.GetSize(), 1);
    const auto* limit =
        static_cast<const CQelParameter<double>*>(rule.m_paramArray[0]->m_pParameter);
    EXPECT_EQ(limit->m_nameId, 61463);
    EXPECT_TRUE(limit->m_name.IsEmpty());
    // The English literals do not depend on the language module.
    EXPECT_FALSE(rule.m_description.IsEmpty());
}

// Rules named nothing, as without any language module, are kept under their ids.
TEST_F(RuleEngineLoadByPlainNameTest, RulesWithoutNamesAreKeptUnderTheirIds)
{
    const auto scenario = []
    {
        probe().catalogueNames = true;
        UpdateFromWorkingFolderAndReport(MACHINING_TEST_LIBRARY);
    };
    EXPECT_EXIT(scenario(), ::testing::ExitedWithCode(0),
                "from the working folder 1, kind 0, keys: 1001 1002 1003 1004 1005 1006 2001 "
                "2002 2003 2004 4001\\.");
}

TEST_F(RuleEngineLoadByPlainNameTest, ALibraryWithoutGetRuleRegistersNothing)
{
    EXPECT_EXIT(UpdateFromWorkingFolderAndReport(MACHINING_LIBRARY_WITHOUT_GET_RULE),
                ::testing::ExitedWithCode(0), "from the working folder 1, kind 7, keys:\\.");
}
