/*
 * Runs the wall-thickness rules through the rule engine rather than by direct calls. An inch part
 * with one thin and one thick block is recognised, the engine is updated and given its limits, and
 * the result sets are compared with the expected messages.
 */
#include "MouldedBlocks.h"
#include "MouldedRun.h"

#include <RuleEngine.h>

#include <TempPlatformRoot.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The core library's engine loads the staged pellion beside it, skips the two exports it
// lacks, hands each rule its limit in the document's unit and runs both rules in the order
// of their names.
TEST(PellionInTheEngine, ChecksAnInchPartAgainstLimitsInInches)
{
    qelvane::test::TempPlatformRoot root;
    qelvane::test::PartBuilder builder("inch", 2);
    auto& body = builder.AddBody();
    // Builder lengths are millimetres even in an inch part: 2.54 is 0.1 in and 5.08 is 0.2 in.
    // Each block therefore breaks just one of the limits 0.12 and 0.15 set below. Were the limits
    // compared with millimetres, 2.54 would pass the minimum and that rule would find nothing.
    moulded_blocks::AddBlock(body, {"thin", {0, 0, 0}, {20, 20, 2.54}});
    moulded_blocks::AddBlock(body, {"thick", {30, 0, 0}, {50, 20, 5.08}});
    const RecognisedMouldedPart part(builder.Json());

    RuleEngine& engine = RuleEngine::getEngine();
    engine.update(nullptr, QEL_PART_INJECTION_MOULDED, 3, 0);
    ASSERT_EQ(engine.ruleMap.size(), 2u);
    EXPECT_EQ(engine.processKind, 4);
    CString drillParameters[4] = {L"Metric Unit", L"DocumentUnit", L"0.01", L"mm"};
    engine.SetDecPlaces(2, 2);
    engine.setMaxDrillSize(engine.GetMaxDrillSize());
    engine.SetDrillParameters(QEL_PART_INJECTION_MOULDED, drillParameters);
    engine.SetMinimumWallThicknessValue(0.12, 3, 0);
    engine.SetMaximumWallThicknessValue(0.15, 3, 0);
    engine.ClearResultSet();
    std::vector<QELResultSet*> sets;
    engine.execute(&part.document(), sets, nullptr);

    // Fatal, because the loop below indexes the expected table by the sets' positions. Each
    // message is expected twice, for the block's top and its bottom.
    ASSERT_EQ(sets.size(), 2u);
    const struct
    {
        const wchar_t* rule;
        std::vector<std::wstring> messages;
    } expected[] = {
        {L"Maximum Wall Thickness",
         {L"Wall thickness 0.2 in exceeds the maximum 0.15 in",
          L"Wall thickness 0.2 in exceeds the maximum 0.15 in"}},
        {L"Minimum Wall Thickness",
         {L"Wall thickness 0.1 in is less than the minimum 0.12 in",
          L"Wall thickness 0.1 in is less than the minimum 0.12 in"}},
    };
    for (std::size_t i = 0; i < sets.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(sets[i]->getRule()->m_name, CString(expected[i].rule));
        EXPECT_EQ(sets[i]->getNumRuns(), 4);
        EXPECT_EQ(Messages(*sets[i]), expected[i].messages);
        // The engine hands out raw pointers, and the test frees them.
        delete sets[i];
    }
}
} // namespace
