#include "EightFacePart.h"

#include <CQelRule.h>
#include <QELMTDocument.h>
#include <QELResult.h>
#include <QELResultSet.h>
#include <RavenstokExports.h>
#include <RuleEngine.h>
#include <vortell/VortellApplication.h>

#include <temp_platform_root.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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

// A counterbore hole read from a part file by the machining recognizer, checked by the
// engine as a check run does: ratio (20 + 5) / 10 passes the limit 2.5 and fails 2.
TEST(MirelokInTheEngine, RecognisedCounterboreFailsOnlyAboveItsLimit)
{
    qelvane::test::TempPlatformRoot root;
    CComPtr<IVortell> host;
    ASSERT_EQ(CreateVortellApplication(&host), S_OK);
    CComPtr<IModelDoc2> part;
    const auto file = std::filesystem::path(FIXTURES_DIR) / "counterbore.json";
    ASSERT_EQ(host->OpenPart(file.wstring().c_str(), &part), S_OK);
    CComQIPtr<IVoPartDoc> partDoc(part);
    CComPtr<IBody> body;
    ASSERT_EQ(partDoc->GetBody(0, &body), S_OK);

    const struct
    {
        double limit;
        int findings;
        const wchar_t* message;
    } cases[] = {
        {2.5, 0, nullptr},
        {2.0, 1, L"Hole depth to diameter ratio 2.5 exceeds the limit 2"},
    };
    RuleEngine& engine = RuleEngine::getEngine();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.limit);
        engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);
        engine.SetHoleRatioRuleValue(c.limit, 0, 0);
        engine.ClearResultSet();
        QELMTDocument* document = nullptr;
        Initialize();
        process(std::addressof(host), std::addressof(body), 0, &document, nullptr);
        std::vector<QELResultSet*> sets;
        engine.execute(document, sets, nullptr);
        Terminate(&document);

        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0]->getNumRuns(), 1);
        ASSERT_EQ(sets[0]->getNumResults(), c.findings);
        if (c.message)
        {
            EXPECT_EQ(std::wstring(sets[0]->getResult(0)->getMessage()), c.message);
            EXPECT_EQ(sets[0]->getResult(0)->getNumEntities(), 4);
        }
        for (QELResultSet* set : sets)
            delete set;
    }
}
} // namespace
