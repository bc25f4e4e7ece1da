/*
 * Drives the hole ratio rule through the core library's engine, once on a document built by hand
 * and once on a part that the machining recognizer reads. Both tests follow one order: update
 * registers the rules, the limit is set, old results are cleared, and execute fills a vector of
 * result sets. RuleOfId then finds the rule and SetOf picks its set by the rule pointer. The
 * caller owns the sets that execute hands out and deletes them after the last check.
 */
#include "EightFacePart.h"

#include <CQelRule.h>
#include <QELMTDocument.h>
#include <QELResult.h>
#include <QELResultSet.h>
#include <RavenstokExports.h>
#include <RuleEngine.h>

#include <HostPart.h>
#include <TempPlatformRoot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The registered rule of an id, or the end of the map.
RuleEngine::RuleMap::const_iterator RuleOfId(const RuleEngine& engine, QELRuleType_e id)
{
    // The map is keyed by rule name, so a search by id has to look at the rules themselves.
    return std::ranges::find_if(engine.ruleMap,
                                [id](const auto& entry) { return entry.second->m_ruleType == id; });
}

// The set of a rule among those an execute handed out; null when it has none.
QELResultSet* SetOf(const std::vector<QELResultSet*>& sets, const CQelRule* rule)
{
    // Sets are matched by the address of their rule, so the pointer must come from the same engine
    // that ran execute.
    const auto found = std::ranges::find_if(sets, [rule](const QELResultSet* set)
                                            { return set->getRule() == rule; });
    return found == sets.end() ? nullptr : *found;
}

// The core library's engine loads the staged mirelok beside it and runs its rules.
TEST(MirelokInTheEngine, RegistersAndRunsTheHoleRatioRule)
{
    qelvane::test::TempPlatformRoot root;
    EightFacePart part;
    RuleEngine& engine = RuleEngine::getEngine();
    // Registration comes before the lookup and before the limit is set; the name checked below is
    // the key under which update filed the rule.
    engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);

    const auto registered = RuleOfId(engine, QEL_HOLE_RATIO);
    ASSERT_NE(registered, engine.ruleMap.end());
    const CQelRule* rule = registered->second;
    EXPECT_EQ(registered->first, CString(L"Hole Depth to Diameter Ratio"));
    EXPECT_TRUE(rule->m_active);
    EXPECT_EQ(engine.processKind, 0);

    // Diameter 0.01 and depth 0.03 give the ratio 3, which is above the limit 2.5 set below.
    const auto hole = SimpleHole(14, {part.faces[0]}, 0.01, 0.03);
    QELMTDocument document(part.part);
    // The document gets the bare pointer while the local variable keeps the hole, so the hole must
    // stay in scope until execute has run.
    document.addMillFeature(14, hole.get());
    engine.SetDecPlaces(2, 2);
    engine.setMaxDrillSize(engine.GetMaxDrillSize());
    engine.SetHoleRatioRuleValue(2.5, 0, 0);
    engine.ClearResultSet();
    std::vector<QELResultSet*> sets;
    engine.execute(&document, sets, nullptr);

    const QELResultSet* set = SetOf(sets, rule);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getNumRuns(), 1);
    // A fatal check, since the message is read from result 0 next.
    ASSERT_EQ(set->getNumResults(), 1);
    EXPECT_EQ(std::wstring(set->getResult(0)->getMessage()),
              L"Hole depth to diameter ratio 3 exceeds the limit 2.5");
    for (QELResultSet* handedOut : sets)
        delete handedOut;
}

// A counterbore hole read from a part file by the machining recognizer, checked by the
// engine as a check run does: ratio (20 + 5) / 10 passes the limit 2.5 and fails 2.
TEST(MirelokInTheEngine, RecognisedCounterboreFailsOnlyAboveItsLimit)
{
    qelvane::test::TempPlatformRoot root;
    const qelvane::test::HostPart part("counterbore.json");
    CComPtr<IVortell> host = part.application();
    CComPtr<IBody> body = part.body(0);

    // The same part gives the ratio 2.5 both times: equal to the first limit, which passes, and
    // above the second, which fails.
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
        // Without this the set of the first limit could add to the single run expected for the
        // second.
        engine.ClearResultSet();
        // Each limit gets a document of its own, made between Initialize and Terminate.
        QELMTDocument* document = nullptr;
        Initialize();
        process(std::addressof(host), std::addressof(body), 0, &document, nullptr);
        std::vector<QELResultSet*> sets;
        engine.execute(document, sets, nullptr);
        // The document is ended before any set is read, so the checks below use only what the sets
        // hold themselves.
        Terminate(&document);

        const auto rule = RuleOfId(engine, QEL_HOLE_RATIO);
        ASSERT_NE(rule, engine.ruleMap.end());
        const QELResultSet* set = SetOf(sets, rule->second);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->getNumRuns(), 1);
        ASSERT_EQ(set->getNumResults(), c.findings);
        if (c.message)
        {
            EXPECT_EQ(std::wstring(set->getResult(0)->getMessage()), c.message);
            EXPECT_EQ(set->getResult(0)->getNumEntities(), 4);
        }
        // This deletes the set checked above too, so it stays the last step of the pass.
        for (QELResultSet* set : sets)
            delete set;
    }
}
} // namespace
