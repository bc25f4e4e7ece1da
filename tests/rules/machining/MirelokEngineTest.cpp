#include "EightFacePart.h"

#include <CQelRule.h>
#include <QELMTDocument.h>
#include <QELResult.h>
#include <QELResultSet.h>
#include <RuleEngine.h>

#include <temp_platform_root.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The core library's engine loads the staged mirelok beside it and runs its rules.
TEST(MirelokInTheEngine, RegistersAndRunsTheHoleRatioRule)
{
    qelvane::test::TempPlatformRoot root;
    EightFacePart part;
    RuleEngine& engine = RuleEngine::getEngine();
    engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);

    // Rule 1001 is the library's only rule so far: every other id gives no rule.
    ASSERT_EQ(engine.ruleMap.size(), 1u);
    const CQelRule* rule = engine.ruleMap.begin()->second;
    EXPECT_EQ(rule->m_ruleType, QEL_HOLE_RATIO);
    EXPECT_EQ(engine.ruleMap.begin()->first, CString(L"Hole Depth to Diameter Ratio"));
    EXPECT_TRUE(rule->m_active);
    EXPECT_EQ(engine.processKind, 0);

    const auto hole = SimpleHole(14, {part.faces[0]}, 0.01, 0.03);
    QELMTDocument document(part.part);
    document.addMillFeature(14, hole.get());
    engine.SetDecPlaces(2, 2);
    engine.setMaxDrillSize(engine.GetMaxDrillSize());
    engine.SetHoleRatioRuleValue(2.5, 0, 0);
    engine.ClearResultSet();
    std::vector<QELResultSet*> sets;
    engine.execute(&document, sets, nullptr);

    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]->getRule(), rule);
    EXPECT_EQ(sets[0]->getNumRuns(), 1);
    ASSERT_EQ(sets[0]->getNumResults(), 1);
    EXPECT_EQ(std::wstring(sets[0]->getResult(0)->getMessage()),
              L"Hole depth to diameter ratio 3 exceeds the limit 2.5");
    for (QELResultSet* set : sets)
        delete set;
}
} // namespace
