// The engine runs here from a folder without any rule library.
#include "EngineTestSupport.h"
#include "RecordingCallback.h"

#include "temp_platform_root.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

// Part types without a loadable library must leave the shared engine as it was, so the test plants
// a marker in it and looks for that marker after each update.
TEST(RuleEngineWithoutLibrary, UpdateLeavesTheMapEmptyAndTheProcessKindUnchanged)
{
    qelvane::test::TempPlatformRoot root;
    ASSERT_EQ(ModuleFolder(L"tanvoss"), ENGINE_STAGE_DIR);
    RuleEngine& engine = RuleEngine::getEngine();

    for (QELPartType_e partType :
         {QEL_PART_PRISMATIC, QEL_PART_TURNED, QEL_PART_SHEET_METAL, QEL_PART_INJECTION_MOULDED})
    {
        SCOPED_TRACE(partType);
        // The part types give 0, 2, 3 or 4 when their libraries load, so a 7 found afterwards
        // can't have come from update.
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
    // Three names cover the four part types, because prismatic and turned parts share mirelok.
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

    // With an empty rule map no rule starts and no cancel question is asked, so just the two end
    // points arrive.
    EXPECT_THAT(callback.calls, ElementsAre("Progress 0", "Progress 100"));
    EXPECT_TRUE(sets.empty());
}
