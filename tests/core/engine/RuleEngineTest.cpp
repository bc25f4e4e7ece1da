// The engine runs here from a folder that holds test rule libraries named like the real
// ones (machining and sheet metal with every export, moulding without setMaxDrillSize and
// SetDrillParameters). The engine is a process-wide singleton: each test starts with an
// update of its own.
#include "EngineProbe.h"
#include "EngineTestSupport.h"
#include "RecordingCallback.h"

#include "QELDocument.h"
#include "QELResult.h"

#include "TempPlatformRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{
// The ids stand in the order in which update asks the library for them, which isn't numeric: 1004
// comes before 1003. The registration test compares element by element, so sorting this list would
// make it fail.
const std::vector<int> kMillRules{1001, 1002, 1004, 1003, 1005, 1006, 2001, 2002, 2003, 2004, 4001};
// These are the milling rules with 3002 and 3003 put in before 4001, 13 in all. Both lists are
// served by the same library.
const std::vector<int> kTurnRules{1001, 1002, 1004, 1003, 1005, 1006, 2001,
                                  2002, 2003, 2004, 3002, 3003, 4001};
const std::vector<int> kSheetMetalRules{5001, 5002, 5003, 5004, 5005, 5006, 5007};
const std::vector<int> kMouldingRules{6001, 6002};

// Picks events by their first word and keeps their recorded order, so callers can check sequences
// as well as contents.
std::vector<std::string> EventsStartingWith(const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& event : probe().events)
    {
        // With a start position of 0, rfind can match at the front of the event and nowhere else,
        // which makes this a test for a prefix.
        if (event.rfind(prefix, 0) == 0)
            found.push_back(event);
    }
    return found;
}

// Turns a rule list into the events it should cause: "getRule " with {6001, 6002} gives "getRule
// 6001" and "getRule 6002". The prefix has to bring its own trailing space.
std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<int>& ruleTypes)
{
    std::vector<std::string> events;
    for (int ruleType : ruleTypes)
        events.push_back(prefix + std::to_string(ruleType));
    return events;
}

// Gives each test an empty probe and a temporary platform root around the shared engine. Members
// are built in the order they are declared: the root exists before the engine is fetched, and
// m_noPart before the document that is built from it.
class RuleEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { probe().reset(); }
    // The engine outlives the fixture. Sets it still holds would be filled again by a later test's
    // run without being handed out, so they are dropped here.
    void TearDown() override { m_engine.ClearResultSet(); }

    qelvane::test::TempPlatformRoot m_root;
    RuleEngine& m_engine = RuleEngine::getEngine();
    CComPtr<IModelDoc2> m_noPart;
    QELDocument m_document{m_noPart};
};
} // namespace

TEST_F(RuleEngineTest, UpdateRegistersTheRulesOfThePartTypeFromTheCoreLibrarysFolder)
{
    ASSERT_EQ(ModuleFolder(L"tanvoss"), ENGINE_STAGE_DIR);
    // The process kind and the recognition mode are separate values: sheet metal has kind 3 and
    // moulding kind 4, yet both have mode 0, while turned parts have 2 for both.
    const struct
    {
        QELPartType_e partType;
        const wchar_t* library;
        const std::vector<int>& rules;
        int processKind;
        LONG recognitionMode;
    } cases[] = {
        {QEL_PART_PRISMATIC, L"mirelok", kMillRules, 0, 0},
        {QEL_PART_TURNED, L"mirelok", kTurnRules, 2, 2},
        {QEL_PART_SHEET_METAL, L"sebrant", kSheetMetalRules, 3, 0},
        {QEL_PART_INJECTION_MOULDED, L"pellion", kMouldingRules, 4, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.partType);
        probe().reset();
        // None of the cases expects -1, so a kind left over from the case before can't pass for
        // one that this update has set. That matters most for prismatic parts, which expect 0.
        m_engine.processKind = -1;
        m_engine.update(L"ignored", c.partType, 3, 1);

        EXPECT_EQ(ModuleFolder(c.library), ENGINE_STAGE_DIR);
        EXPECT_EQ(m_engine.processKind, c.processKind);
        EXPECT_EQ(m_engine.recognitionMode(), c.recognitionMode);
        // The match covers order and number, so a repeated or additional request to the library
        // fails here too.
        EXPECT_THAT(EventsStartingWith("getRule "),
                    ElementsAreArray(Prefixed("getRule ", c.rules)));
        ASSERT_EQ(m_engine.ruleMap.size(), c.rules.size());
        for (int ruleType : c.rules)
        {
            // The probe has no scripted names after its reset, so rule 1001 is found under "Rule
            // 1001". The rule takes that name during updateRule, which means the engine has to
            // read the name after that call.
            const CString name = EngineProbe::DefaultName(ruleType).c_str();
            const CQelRule* rule = m_engine.getRule(name);
            ASSERT_NE(rule, nullptr);
            EXPECT_TRUE(rule->m_active);
            EXPECT_STREQ(rule->m_sizeTableSystem, L"Metric Unit");
            // Each rule is set up before the next one is asked for, units and sizes
            // before it is active.
            const std::string id = std::to_string(ruleType);
            const auto at =
                std::find(probe().events.begin(), probe().events.end(), "getRule " + id);
            // The request needs two more events behind it before at[1] and at[2] may be read. If
            // the request was never recorded, at is the end, the distance is 0 and the test stops
            // here.
            ASSERT_GE(std::distance(at, probe().events.end()), 3);
            EXPECT_EQ(at[1], "initializeParamStorage " + id);
            // The text shows the rule's state at the moment of the call: active is still 0 here,
            // while the finished rule checked above is active.
            EXPECT_EQ(at[2], "updateRule " + id + " units 3 1 sizes 0 system Metric Unit active 0");
        }
    }
    // A kind that no update sets, as a library that failed to load leaves it: no mode.
    const int kept = m_engine.processKind;
    m_engine.processKind = 7;
    EXPECT_EQ(m_engine.recognitionMode(), std::nullopt);
    // The engine is shared with the tests that follow, so the kind set by the last update is put
    // back.
    m_engine.processKind = kept;
}

TEST_F(RuleEngineTest, RulesThatTheLibraryDoesNotGiveAreSkipped)
{
    // A library can withhold a rule in two ways: by an error code, or by reporting success and
    // leaving the pointer null. Both must be skipped, so the second needs a check of the pointer
    // and not just of the code.
    probe().getRule[1002] = EngineProbe::GetRule::Refuse;
    probe().getRule[4001] = EngineProbe::GetRule::ReturnNull;
    m_engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);
    // Of the 11 milling rules, 9 remain.
    EXPECT_EQ(m_engine.ruleMap.size(), kMillRules.size() - 2);
    EXPECT_EQ(m_engine.getRule(L"Rule 1002"), nullptr);
    EXPECT_EQ(m_engine.getRule(L"Rule 4001"), nullptr);

    // No rule at all: the process kind stays, an empty run reports start and end only.
    for (int ruleType : kSheetMetalRules)
        probe().getRule[ruleType] = EngineProbe::GetRule::Refuse;
    m_engine.update(nullptr, QEL_PART_SHEET_METAL, 0, 0);
    EXPECT_TRUE(m_engine.ruleMap.empty());
    // This 0 comes from the prismatic update above. A sheet metal update that registers rules
    // would have set 3.
    EXPECT_EQ(m_engine.processKind, 0);

    RecordingCallback callback;
    HandedOutSets out;
    EXPECT_FALSE(m_engine.execute(&m_document, out.sets, &callback));
    EXPECT_THAT(callback.calls, ElementsAre("Progress 0", "Progress 100"));
    EXPECT_THAT(out.sets, IsEmpty());
}

TEST_F(RuleEngineTest, SettersReachTheExportsOfTheCurrentLibrary)
{
    CString parameters[4] = {L"Inch Unit", L"DocumentUnit", L"0.000010", L"in"};
    // Calls the same setters for each part type, whether or not the type has the rule concerned.
    // The expected events below then show which calls got through to the library.
    const auto applyAll = [&](QELPartType_e partType)
    {
        m_engine.SetDecPlaces(3, 1);
        m_engine.setMaxDrillSize(0.02);
        m_engine.SetDrillParameters(partType, parameters);
        m_engine.SetHoleRatioRuleValue(3.5, 3, 1);
        m_engine.SetHoleAreaInsidePartValue(60, 3, 1);
        m_engine.SetDepthToAreaValue(4, 3, 1);
        m_engine.SetMinCornerRadValue(0.5, 3, 1);
        m_engine.SetBoreReliefValue(0.25, 3, 1);
        m_engine.SetTolValue(0.01, 1.5, 3, 1);
        m_engine.SetHoleDiameterTckRatioRuleValue(1.1, 3, 1);
        m_engine.SetSimpleHolePartEdgeDistTckRatioRuleValue(1.2, 3, 1);
        m_engine.SetCounterSinkPartEdgeDistTckRatioRuleValue(1.3, 3, 1);
        m_engine.SetCounterSinkSpacingTckRatioRuleValue(1.4, 3, 1);
        m_engine.SetSimpleHoleSpacingTckRatioRuleValue(1.5, 3, 1);
        m_engine.SetMinBendRadiusValue(1.6, 3, 1);
        m_engine.SetMinimumWallThicknessValue(1.7, 3, 1);
        m_engine.SetMaximumWallThicknessValue(1.8, 3, 1);
    };
    // A setter leaves an event just when its rule is registered: SetMinCornerRadValue reaches rule
    // 3002 for turned parts and is silent for prismatic ones. The events follow the order of the
    // calls in applyAll, so the two have to be changed together.
    const struct
    {
        QELPartType_e partType;
        std::vector<std::string> events;
    } cases[] = {
        {QEL_PART_PRISMATIC,
         {"setDecPlaces 3 1", "setMaxDrillSize 0.02",
          "SetDrillParameters 1003 Inch Unit|DocumentUnit|0.000010|in",
          "setRule 1001 count 1 values 3.5 units 3 1", "setRule 1006 count 1 values 60 units 3 1",
          "setRule 2003 count 1 values 4 units 3 1",
          "setRule 4001 count 2 values 0.01 1.5 units 3 1"}},
        {QEL_PART_TURNED,
         {"setDecPlaces 3 1", "setMaxDrillSize 0.02",
          "SetDrillParameters 1003 Inch Unit|DocumentUnit|0.000010|in",
          "setRule 1001 count 1 values 3.5 units 3 1", "setRule 1006 count 1 values 60 units 3 1",
          "setRule 2003 count 1 values 4 units 3 1", "setRule 3002 count 1 values 0.5 units 3 1",
          "setRule 3003 count 1 values 0.25 units 3 1",
          "setRule 4001 count 2 values 0.01 1.5 units 3 1"}},
        {QEL_PART_SHEET_METAL,
         {"setDecPlaces 3 1", "setMaxDrillSize 0.02",
          "SetDrillParameters 5007 Inch Unit|DocumentUnit|0.000010|in",
          "setRule 5001 count 1 values 1.1 units 3 1", "setRule 5002 count 1 values 1.2 units 3 1",
          "setRule 5003 count 1 values 1.3 units 3 1", "setRule 5004 count 1 values 1.4 units 3 1",
          "setRule 5005 count 1 values 1.5 units 3 1",
          "setRule 5006 count 1 values 1.6 units 3 1"}},
        // The moulding library lacks setMaxDrillSize and SetDrillParameters.
        {QEL_PART_INJECTION_MOULDED,
         {"setDecPlaces 3 1", "setRule 6001 count 1 values 1.7 units 3 1",
          "setRule 6002 count 1 values 1.8 units 3 1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.partType);
        m_engine.update(nullptr, c.partType, 0, 0);
        // The update has recorded its own getRule and updateRule events. They are cleared here so
        // that the exact comparison below sees the setters' events alone; the registered rules
        // stay in the engine.
        probe().reset();
        applyAll(c.partType);
        EXPECT_THAT(probe().events, ElementsAreArray(c.events));
    }
}

TEST_F(RuleEngineTest, RulesGetTheTableSystemHeldAtTheirRegistration)
{
    CString parameters[4] = {L"Inch Unit", L"DocumentUnit", L"0.000010", L"in"};
    // The table system has to be set before the update, because a rule receives it while it is
    // being registered.
    m_engine.SetStdDrillparameters(parameters);
    m_engine.update(nullptr, QEL_PART_INJECTION_MOULDED, 0, 0);
    CString defaults[4] = {L"Metric Unit", L"DocumentUnit", L"0.000001", L"mm"};
    m_engine.SetStdDrillparameters(defaults);

    // The engine already holds the metric values at this point, but the registered rule keeps
    // "Inch Unit" until the next update registers it anew. That second change also restores the
    // metric system that the registration test expects.
    EXPECT_STREQ(m_engine.getRule(L"Rule 6001")->m_sizeTableSystem, L"Inch Unit");
    m_engine.update(nullptr, QEL_PART_INJECTION_MOULDED, 0, 0);
    EXPECT_STREQ(m_engine.getRule(L"Rule 6001")->m_sizeTableSystem, L"Metric Unit");
}

TEST_F(RuleEngineTest, ProgressIsTheShareOfRulesStarted)
{
    // The first 0 marks the start of the run and the last 100 its end. Between them, each rule
    // reports the rules started before it times 100, divided by the number of rules and cut to a
    // whole number: the third of 13 turning rules gives 200 / 13 = 15.
    const struct
    {
        QELPartType_e partType;
        std::vector<int> percentages;
    } cases[] = {
        {QEL_PART_PRISMATIC, {0, 0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100}},
        {QEL_PART_TURNED, {0, 0, 7, 15, 23, 30, 38, 46, 53, 61, 69, 76, 84, 92, 100}},
        {QEL_PART_SHEET_METAL, {0, 0, 14, 28, 42, 57, 71, 85, 100}},
        {QEL_PART_INJECTION_MOULDED, {0, 0, 50, 100}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.partType);
        m_engine.update(nullptr, c.partType, 0, 0);
        // A set kept from an earlier run would not be handed out again, and the number of sets
        // would then fall short of the number of rules.
        m_engine.ClearResultSet();
        RecordingCallback callback;
        HandedOutSets out;
        EXPECT_FALSE(m_engine.execute(&m_document, out.sets, &callback));
        EXPECT_THAT(callback.percentages(), ElementsAreArray(c.percentages));
        EXPECT_EQ(out.sets.size(), m_engine.ruleMap.size());
    }
}

TEST_F(RuleEngineTest, EachRuleIsAnnouncedAskedAndFinished)
{
    m_engine.update(nullptr, QEL_PART_INJECTION_MOULDED, 0, 0);
    m_engine.ClearResultSet();
    RecordingCallback callback;
    HandedOutSets out;
    m_engine.execute(&m_document, out.sets, &callback);

    // The cancel question for the next rule comes before the current one is reported as finished,
    // so "IsCancelled" stands ahead of "RuleFinished Rule 6001". After the last rule there is no
    // further question. The second rule starts at 1 * 100 / 2 = 50.
    EXPECT_THAT(callback.calls,
                ElementsAre("Progress 0", "IsCancelled", "RuleStarted Rule 6001", "Progress 0",
                            "IsCancelled", "RuleFinished Rule 6001", "RuleStarted Rule 6002",
                            "Progress 50", "RuleFinished Rule 6002", "Progress 100"));
    ASSERT_EQ(out.sets.size(), 2u);
    for (const QELResultSet* set : out.sets)
    {
        // A test rule adds one finding and one null entry for a document. Both count as runs, but
        // just the finding counts as a result.
        EXPECT_EQ(set->getNumResults(), 1);
        EXPECT_EQ(set->getNumRuns(), 2);
    }
    EXPECT_EQ(out.sets[0]->getRule(), m_engine.getRule(L"Rule 6001"));
}

TEST_F(RuleEngineTest, ACancelTakesBackTheSetsOfTheRun)
{
    m_engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);
    m_engine.ClearResultSet();

    // Cancelled before the third rule: two rules ran, yet nothing is handed out. The set
    // the caller held before the run is the caller's and stays in the vector.
    RecordingCallback callback(3);
    HandedOutSets out;
    out.sets.push_back(new QELResultSet(true));
    const QELResultSet* held = out.sets.front();
    m_engine.execute(&m_document, out.sets, &callback);

    // The cancel is noticed while rule 1002 is still open, so that rule is closed before the final
    // progress. Rule 1004, the third in line, is never announced.
    const std::vector<std::string> lastCalls(callback.calls.end() - 3, callback.calls.end());
    EXPECT_THAT(lastCalls, ElementsAre("IsCancelled", "RuleFinished Rule 1002", "Progress 100"));
    EXPECT_THAT(EventsStartingWith("execute "), ElementsAre("execute 1001", "execute 1002"));
    EXPECT_THAT(out.sets, ElementsAre(held));

    // The two sets went back to the engine, which deletes them with their findings.
    probe().reset();
    m_engine.ClearResultSet();
    EXPECT_THAT(probe().events,
                testing::UnorderedElementsAre("delete finding 1001", "delete finding 1002"));
}

TEST_F(RuleEngineTest, ACancelAtOnceRunsNoRule)
{
    m_engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);
    // The argument is the number of the cancel question that is answered with yes: 1 stops the run
    // before its first rule, as 3 stops it before its third.
    RecordingCallback callback(1);
    HandedOutSets out;
    m_engine.execute(&m_document, out.sets, &callback);
    EXPECT_THAT(callback.calls, ElementsAre("Progress 0", "IsCancelled", "Progress 100"));
    EXPECT_THAT(EventsStartingWith("execute "), IsEmpty());
}

TEST_F(RuleEngineTest, ARuleThatThrowsStillFinishesTheProgress)
{
    m_engine.update(nullptr, QEL_PART_INJECTION_MOULDED, 0, 0);
    m_engine.ClearResultSet();
    probe().throwing = {6001};
    RecordingCallback callback;
    HandedOutSets out;

    // The exception must reach the caller, yet the open rule and the progress still have to be
    // closed on the way out, or a progress display would be left hanging.
    EXPECT_THROW(m_engine.execute(&m_document, out.sets, &callback), std::runtime_error);
    EXPECT_THAT(callback.calls,
                ElementsAre("Progress 0", "IsCancelled", "RuleStarted Rule 6001", "Progress 0",
                            "RuleFinished Rule 6001", "Progress 100"));
    EXPECT_THAT(EventsStartingWith("execute "), ElementsAre("execute 6001"));
    EXPECT_THAT(out.sets, IsEmpty());
}

TEST_F(RuleEngineTest, OnlySetsOfRulesThatRanAreHandedOut)
{
    m_engine.update(nullptr, QEL_PART_SHEET_METAL, 0, 0);
    m_engine.ClearResultSet();
    // The rule adds its finding before it returns this code, so its set isn't empty when the
    // engine holds it back.
    probe().results[5003] = -3;

    HandedOutSets out;
    m_engine.execute(&m_document, out.sets, nullptr);
    EXPECT_EQ(out.sets.size(), kSheetMetalRules.size() - 1);
    for (const QELResultSet* set : out.sets)
        EXPECT_NE(set->getRule()->m_ruleType, 5003);

    // The refused rule's set stays with the engine until the next clear.
    EXPECT_THAT(probe().events, Not(Contains("delete finding 5003")));
    m_engine.ClearResultSet();
    EXPECT_THAT(EventsStartingWith("delete "), ElementsAre("delete finding 5003"));
}

TEST_F(RuleEngineTest, ANullDocumentRunsEveryRuleButHandsOutNothing)
{
    m_engine.update(nullptr, QEL_PART_SHEET_METAL, 0, 0);
    m_engine.ClearResultSet();
    RecordingCallback callback;
    HandedOutSets out;
    // Without a document the test rules return -5, which keeps their sets from being handed out.
    // The run isn't cut short by that: all 7 rules are started and finished.
    m_engine.execute(nullptr, out.sets, &callback);

    EXPECT_THAT(out.sets, IsEmpty());
    EXPECT_THAT(callback.percentages(), ElementsAre(0, 0, 14, 28, 42, 57, 71, 85, 100));
    EXPECT_EQ(std::count_if(callback.calls.begin(), callback.calls.end(),
                            [](const std::string& call)
                            { return call.rfind("RuleFinished", 0) == 0; }),
              7);

    // The sets made for the null document are kept: a run with a document fills them
    // but does not hand them out again.
    m_engine.execute(&m_document, out.sets, nullptr);
    EXPECT_THAT(out.sets, IsEmpty());
}

TEST_F(RuleEngineTest, ASecondRunWithoutClearingAddsToTheFirstRunsSets)
{
    m_engine.update(nullptr, QEL_PART_INJECTION_MOULDED, 0, 0);
    m_engine.ClearResultSet();
    HandedOutSets first;
    m_engine.execute(&m_document, first.sets, nullptr);
    HandedOutSets second;
    m_engine.execute(&m_document, second.sets, nullptr);

    EXPECT_THAT(second.sets, IsEmpty());
    ASSERT_EQ(first.sets.size(), 2u);
    // The second run wrote into the set that the caller already had: 1 + 1 findings and 2 + 2
    // runs. Handed-out sets therefore have to stay alive while the engine can still fill them.
    EXPECT_EQ(first.sets[0]->getNumResults(), 2);
    EXPECT_EQ(first.sets[0]->getNumRuns(), 4);

    // Handed-out sets belong to the caller: clearing leaves their findings alone.
    probe().reset();
    m_engine.ClearResultSet();
    EXPECT_THAT(probe().events, IsEmpty());
}

TEST_F(RuleEngineTest, RulesRunInTheCaseInsensitiveOrderOfTheirNames)
{
    // The names mix upper and lower case on purpose. A comparison by character code would put
    // Alpha, Bravo, Golf, India and Juliet ahead of all the others, and the expected order below
    // would fail.
    const std::map<int, std::wstring> names{
        {1001, L"delta"},   {1002, L"Bravo"}, {1004, L"echo"},    {1003, L"Alpha"},
        {1005, L"charlie"}, {1006, L"Golf"},  {2001, L"foxtrot"}, {2002, L"India"},
        {2003, L"hotel"},   {2004, L"kilo"},  {4001, L"Juliet"}};
    // Rules take their names during the update, so a script set after it would have no effect on
    // them.
    probe().names = names;
    m_engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);
    m_engine.ClearResultSet();
    RecordingCallback callback;
    HandedOutSets out;
    m_engine.execute(&m_document, out.sets, &callback);

    std::vector<std::string> started;
    for (const std::string& call : callback.calls)
    {
        // The prefix with its space is 12 characters long, so substr(12) leaves the bare rule
        // name.
        if (call.rfind("RuleStarted ", 0) == 0)
            started.push_back(call.substr(12));
    }
    EXPECT_THAT(started, ElementsAre("Alpha", "Bravo", "charlie", "delta", "echo", "foxtrot",
                                     "Golf", "hotel", "India", "Juliet", "kilo"));
    // Two failed lookups would also be equal, both being null. The checks that follow rule this
    // out.
    EXPECT_EQ(m_engine.getRule(L"JULIET"), m_engine.getRule(L"Juliet"));
    ASSERT_NE(m_engine.getRule(L"juliet"), nullptr);
    EXPECT_EQ(m_engine.getRule(L"juliet")->m_ruleType, 4001);
    EXPECT_EQ(m_engine.getRule(L"Lima"), nullptr);
    EXPECT_EQ(m_engine.getRule(nullptr), nullptr);
    EXPECT_FALSE(m_engine.setState(m_engine.getRule(L"kilo"), true));
}

TEST_F(RuleEngineTest, NamesEqualApartFromCaseKeepTheRuleRegisteredLast)
{
    probe().names = {{1001, L"Hole check"}, {1002, L"HOLE CHECK"}};
    m_engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);
    m_engine.ClearResultSet();

    EXPECT_EQ(m_engine.ruleMap.size(), kMillRules.size() - 1);
    ASSERT_NE(m_engine.getRule(L"hole check"), nullptr);
    // Rule 1002 is asked for after 1001, so it takes over the shared entry, and 10 of the 11 rules
    // remain in the map.
    EXPECT_EQ(m_engine.getRule(L"hole check")->m_ruleType, 1002);
    // The replaced rule is kept until the engine goes, as sets may still point to it.
    EXPECT_THAT(probe().events, Not(Contains("delete rule 1001")));

    HandedOutSets out;
    m_engine.execute(&m_document, out.sets, nullptr);
    EXPECT_THAT(EventsStartingWith("execute 100"), Not(Contains("execute 1001")));
}

TEST_F(RuleEngineTest, RulesWithoutNamesAreAllKept)
{
    for (int ruleType : kTurnRules)
        probe().names[ruleType] = L"";
    m_engine.update(nullptr, QEL_PART_TURNED, 0, 0);
    m_engine.ClearResultSet();

    // Keyed by their ids, in the order of those texts.
    std::vector<std::wstring> keys;
    for (const auto& [key, rule] : m_engine.ruleMap)
        keys.emplace_back(key.GetString());
    // The library is asked for 1004 before 1003, but the map sorts its keys, so 1003 comes first
    // here.
    EXPECT_THAT(keys, ElementsAre(L"1001", L"1002", L"1003", L"1004", L"1005", L"1006", L"2001",
                                  L"2002", L"2003", L"2004", L"3002", L"3003", L"4001"));
    EXPECT_EQ(m_engine.processKind, 2);
    HandedOutSets out;
    m_engine.execute(&m_document, out.sets, nullptr);
    // All 13 rules ran with a set of their own; rules sharing one key would have replaced each
    // other and left fewer.
    EXPECT_EQ(out.sets.size(), kTurnRules.size());
}
