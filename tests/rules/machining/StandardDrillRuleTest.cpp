// The standard drill size rule on recognised parts: hole diameters against the enabled sizes
// of the metric and inch tables, chosen by the unit mode and by the hole's own standard.
#include "HoleRecords.h"
#include "HoleTestPart.h"
#include "MirelokRuleTest.h"

#include <CQelRule.h>
#include <QELResult.h>
#include <QELResultSet.h>
#include <RuleEngine.h>

#include <TempPlatformRoot.h>
#include <win32/observe.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The texts by which the rule is told its unit mode; the metric and inch ones also name the table
// system of the engine's sizes.
const wchar_t* const kDocumentUnit = L"DocumentUnit";
const wchar_t* const kBothTables = L"Metric and Inch Units";
const wchar_t* const kMetricTable = L"Metric Unit";
const wchar_t* const kInchTable = L"Inch Unit";

struct DrillSettings
{
    const wchar_t* mode = kDocumentUnit;
    // The tolerance is kept as text, since SetDrillParameters takes strings, and some cases pass
    // texts that are not plain numbers.
    const wchar_t* tolerance = L"0.01";
    const wchar_t* toleranceUnit = L"mm";
    // Code 0 shows lengths in millimetres and 3 in inches; 5 is feet and inches, shown as inches
    // without a unit name.
    LONG lengthUnit = 0;
};

class StandardDrillRuleTest : public MirelokRuleTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MirelokRuleTest::SetUp());
        // Message boxes are recorded outside the fixture, so boxes left by an earlier test would
        // be counted in this one.
        win32::observe::clearMessageBoxes();
    }
    void TearDown() override { win32::observe::clearMessageBoxes(); }

    // Enabled sizes, one a line, after a disabled one that must never be read.
    void WriteTable(const char* fileName, const std::vector<double>& sizes) const
    {
        // Opening the file empties it, so a test can write a table again for each case.
        std::ofstream table(m_root.dataFolder() / fileName, std::ios::binary);
        // The number after the dash tells whether a size is enabled. Were 99 read, a hole above
        // every size would get 99 mm as its larger neighbour and not 0.
        table << "99.000000-0\n";
        // The default of six digits would write 9.9000005 as 9.9 and spoil the case of two nearly
        // equal sizes.
        table << std::setprecision(12);
        for (double size : sizes)
            table << size << "-1\n";
    }

    // Made and configured as the engine does it: sizes, registration, then the drill texts.
    std::unique_ptr<CQelRule> Registered(const DrillSettings& settings,
                                         std::vector<double> engineSizes = {10.0}) const
    {
        // This bare pointer stays valid beside the unique_ptr and is the one passed to
        // SetDrillParameters below.
        CQelRule* created = nullptr;
        EXPECT_EQ(s_mirelok->getRule(QEL_HOLE_STD_DRILL_SIZE, &created), 0);
        std::unique_ptr<CQelRule> rule(created);
        rule->initializeParamStorage();
        // The sizes and their table system are given before updateRule, which turns them into
        // metres; sizes given later would not reach the parameter.
        rule->m_stdSizes = std::move(engineSizes);
        rule->m_sizeTableSystem = kMetricTable;
        rule->updateRule(settings.lengthUnit, 0);
        rule->m_active = true;
        // The order is fixed: table system, unit mode, tolerance, unit of the tolerance.
        CString strings[4] = {kMetricTable, settings.mode, settings.tolerance,
                              settings.toleranceUnit};
        EXPECT_EQ(s_mirelok->SetDrillParameters(&created, strings), 0);
        return rule;
    }

    static std::unique_ptr<QELResultSet> Run(const CQelRule& rule, const HoleTestPart& part)
    {
        // The set keeps a pointer to the rule, so the rule must outlive it.
        auto results = std::make_unique<QELResultSet>(&rule);
        const QELDocument* document = part.document();
        QELResultSet* set = results.get();
        // A refusal would fail here, so tests that expect one call execute themselves.
        EXPECT_EQ(rule.execute(document, set), 0);
        return results;
    }

    // GoogleTest builds a new fixture for each test, so each one starts with its own root and has
    // to write the tables it needs.
    qelvane::test::TempPlatformRoot m_root;
};

// The host's feature tree: the wall of the hole made by a hole feature of the standard.
json HoleFeatureTree(std::optional<int> standard)
{
    json hole = {{"type", "Hole"}, {"madeFaces", {"wall"}}};
    // Without a standard the key is left out altogether; the hole feature still makes the wall.
    if (standard)
        hole["holeStandard"] = *standard;
    return json::array({hole});
}

struct SizeCase
{
    const char* what;
    DrillSettings settings;
    std::vector<double> metric; // millimetres
    std::vector<double> inch;   // inches
    // Divided by 1000 for the record, which is in metres.
    double diameter;            // millimetres
    std::optional<int> standard;
    const wchar_t* message; // null when the size is standard
};

TEST_F(StandardDrillRuleTest, ChecksTheDiameterAgainstTheTableOfTheModeAndStandard)
{
    // 0.0004 in is 0.01016 mm, just enough for a hole of 10.01 mm against the size 10. Read as
    // millimetres it would be too small and the case would fail.
    const DrillSettings inchTolerance{kMetricTable, L"0.0004", L"in", 0};
    // Inch sizes are easiest to follow in millimetres: 0.25 is 6.35, 0.3125 is 7.9375 and 0.26 is
    // 6.604. The hole's standard picks the table in document-unit mode: 3 the inch one, 2 the
    // metric one even in an inch document. A hole without a standard follows the document's unit.
    // With a fixed table, standard 3 changes only the unit shown, so the metric sizes 6 and 7
    // appear as 0.23622 and 0.275591 in.
    const SizeCase cases[] = {
        {"between two metric sizes",
         {},
         {10.0, 10.5},
         {},
         10.2,
         std::nullopt,
         L"Hole diameter 10.2 mm is not a standard drill size; nearest sizes are 10 mm and "
         L"10.5 mm"},
        {"within the tolerance", {}, {10.0, 10.5}, {}, 10.005, std::nullopt, nullptr},
        {"below every size",
         {},
         {3.5, 4.0},
         {},
         3.0,
         std::nullopt,
         L"Hole diameter 3 mm is smaller than every standard drill size; nearest size is 3.5 mm"},
        {"above every size: the larger size is 0",
         {},
         {3.5, 4.0},
         {},
         5.0,
         std::nullopt,
         L"Hole diameter 5 mm is not a standard drill size; nearest sizes are 4 mm and 0 mm"},
        {"both tables: an inch size matches", {kBothTables}, {6.0, 7.0}, {0.25}, 6.35, 1, nullptr},
        {"both tables: the inch neighbours in millimetres",
         {kBothTables},
         {6.0, 7.0},
         {0.25, 0.3125},
         6.6,
         1,
         L"Hole diameter 6.6 mm is not a standard drill size; nearest sizes are 6.35 mm and "
         L"7.9375 mm"},
        {"an inch standard in document-unit mode",
         {},
         {6.0, 7.0},
         {0.25, 0.3125},
         6.604,
         3,
         L"Hole diameter 0.26 in is not a standard drill size; nearest sizes are 0.25 in and "
         L"0.3125 in"},
        {"an inch standard against the metric table is shown in inches",
         {kMetricTable},
         {6.0, 7.0},
         {0.25, 0.3125},
         6.604,
         3,
         L"Hole diameter 0.26 in is not a standard drill size; nearest sizes are 0.23622 in and "
         L"0.275591 in"},
        {"a metric standard in an inch document",
         {kDocumentUnit, L"0.01", L"mm", 3},
         {6.0},
         {0.25},
         6.0,
         2,
         nullptr},
        {"no standard in an inch document: the inch table in inches",
         {kDocumentUnit, L"0.01", L"mm", 3},
         {6.6},
         {0.25, 0.3125},
         6.6,
         std::nullopt,
         L"Hole diameter 0.259843 in is not a standard drill size; nearest sizes are 0.25 in and "
         L"0.3125 in"},
        {"feet and inches: inches without a unit name",
         {kDocumentUnit, L"0.01", L"mm", 5},
         {},
         {0.25, 0.3125},
         6.604,
         std::nullopt,
         L"Hole diameter 0.26  is not a standard drill size; nearest sizes are 0.25  and 0.3125 "},
        {"inch table mode",
         {kInchTable},
         {6.6},
         {0.25, 0.3125},
         6.6,
         std::nullopt,
         L"Hole diameter 6.6 mm is not a standard drill size; nearest sizes are 6.35 mm and "
         L"7.9375 mm"},
        {"a tolerance in inches", inchTolerance, {10.0}, {}, 10.01, std::nullopt, nullptr},
        {"a tolerance of 0 is 1e-6",
         {kMetricTable, L"0", L"mm", 0},
         {10.0},
         {},
         10.0005,
         std::nullopt,
         L"Hole diameter 10.0005 mm is not a standard drill size; nearest sizes are 10 mm and "
         L"0 mm"},
        {"a tolerance of letters is 1e-6",
         {kMetricTable, L"abc", L"mm", 0},
         {10.0},
         {},
         10.00001,
         std::nullopt,
         L"Hole diameter 10.00001 mm is not a standard drill size; nearest sizes "
         L"are 10 mm and 0 mm"},
        {"a tolerance with its unit written after it",
         {kMetricTable, L"0.5 mm", L"mm", 0},
         {10.0},
         {},
         10.4,
         std::nullopt,
         nullptr},
        {"of sizes within 1e-6 the first in the file is the neighbour",
         {},
         {9.9, 9.9000005, 10.5},
         {},
         10.2,
         std::nullopt,
         L"Hole diameter 10.2 mm is not a standard drill size; nearest sizes are 9.9 mm and "
         L"10.5 mm"},
    };
    for (const SizeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both files are written each time; an empty list still leaves a file with the disabled
        // line, so no table is missing.
        WriteTable("Metric.txt", c.metric);
        WriteTable("Inch.txt", c.inch);
        // The settings differ from case to case, so each needs a rule of its own.
        const auto rule = Registered(c.settings);
        const HoleTestPart part(std::vector<json>{SingleHole({"wall"}, c.diameter / 1000.0)},
                                HoleFeatureTree(c.standard));
        const auto results = Run(*rule, part);
        // A hole of a standard size counts as a run too.
        EXPECT_EQ(results->getNumRuns(), 1);
        // Fatal, as the finding is read below; a null message stands for a size that passes.
        ASSERT_EQ(results->getNumResults(), c.message ? 1 : 0);
        if (!c.message)
            continue;
        const QELResult& finding = *results->getResult(0);
        EXPECT_EQ(std::wstring(finding.getMessage()), c.message);
        ASSERT_EQ(finding.getNumEntities(), 1);
        EXPECT_EQ(finding.getEntity(0), part.Face("wall"));
    }
}

// Which holes are examined and which faces a finding names. Sizes 10 and 16 mm are standard.
TEST_F(StandardDrillRuleTest, ExaminesEachHoleKindByItsParts)
{
    WriteTable("Metric.txt", {10.0, 16.0});
    WriteTable("Inch.txt", {});
    // The plain records have standard diameters of 16 and 10 mm, the odd ones 16.5 and 10.2 mm.
    // Bores lie on wall2 and holes on wall, so the face of a finding tells which part failed.
    const json bore = SingleHole({"wall2"}, 0.016);
    const json hole = SingleHole({"wall"}, 0.01);
    const json oddHole = SingleHole({"wall"}, 0.0102);
    const json oddBore = SingleHole({"wall2"}, 0.0165);
    struct EntryCase
    {
        const char* what;
        json feature;
        // What counts as a run differs by kind: a single hole, a countersunk hole and a plain
        // chain member count even when they pass, while a counterbore of standard parts counts
        // none.
        int entries;
        std::vector<std::string> findingFaces; // the first face of each finding
    };
    // A single hole is measured at its wider end: a radius of 0.0051 gives 10.2 mm. Counterbores
    // name the faces of the failing member, the hole before the bore although the bore is listed
    // first. A counterdrill needs three members, and its odd drill part is reported on the first
    // of them. Holes 50 mm wide are passed over although the fixture sets the maximum drill size
    // to 0.
    const EntryCase cases[] = {
        {"single hole", SingleHole({"wall"}, 0.0102), 1, {"wall"}},
        {"single hole by its wider extent",
         SingleHole({"wall"}, 0.01, {{"radiusAtExtent2", 0.0051}}),
         1,
         {"wall"}},
        {"single hole with a draft", SingleHole({"wall"}, 0.0102, {{"draftAngle", 1e-9}}), 0, {}},
        {"single hole of a surface no drill makes",
         SingleHole({"wall"}, 0.0102, {{"surfaceType", 5}}),
         0,
         {}},
        {"single hole wider than the maximum drill at one extent",
         SingleHole({"wall"}, 0.01, {{"radiusAtExtent1", 0.025}}),
         0,
         {}},
        {"chain: each plain member, a draft does not matter",
         HoleChain(2, {"wall"},
                   {With(oddHole, {{"draftAngle", 0.1}}), hole, With(oddHole, {{"cfl", true}})}),
         2,
         {"wall"}},
        {"counterbore of standard parts",
         CounterBore({"wall"}, {{"members", {bore, hole}}}),
         0,
         {}},
        {"counterbore with an odd bore",
         CounterBore({"wall"}, {{"members", {oddBore, hole}}, {"boreDiameter", 0.0165}}),
         1,
         {"wall2"}},
        {"counterbore with both parts odd",
         CounterBore(
             {"wall"},
             {{"members", {oddBore, oddHole}}, {"boreDiameter", 0.0165}, {"holeDiameter", 0.0102}}),
         2,
         {"wall", "wall2"}},
        {"counterbore of one member", CounterBore({"wall"}, {{"holeDiameter", 0.0102}}), 0, {}},
        {"counterbore whose bore member is no single hole",
         CounterBore({"wall"}, {{"members", {HoleChain(2, {"wall2"}, {}), oddHole}},
                                {"holeDiameter", 0.0102},
                                {"boreDiameter", 0.0165}}),
         1,
         {"wall"}},
        {"counterdrill of two members",
         CounterDrill({"wall"}, {{"members", {oddBore, oddHole}}, {"holeDiameter", 0.0102}}),
         0,
         {}},
        {"counterdrill of three members",
         CounterDrill({"wall"}, {{"members", {oddBore, hole, oddHole}},
                                 {"holeDiameter", 0.0102},
                                 {"drillDiameter", 0.0165}}),
         2,
         {"wall", "wall2"}},
        {"countersunk: one entry on its own faces",
         CounterSunk({"cone", "wall"}, {{"members", {bore, hole}}, {"holeDiameter", 0.0102}}),
         1,
         {"cone"}},
        {"passing countersunk", CounterSunk({"cone"}, {{"members", {bore, hole}}}), 1, {}},
        {"simple hole", SimpleHole({"wall"}, 0.0102), 1, {"wall"}},
        {"simple hole wider than the maximum drill", SimpleHole({"wall"}, 0.05), 0, {}},
        {"taper hole is not examined", TaperHole({"wall"}, 0.0102), 0, {}},
        {"chain of kind 10 is not examined", HoleChain(10, {"wall"}, {oddHole}), 0, {}},
    };
    // One rule serves all the cases, as the settings and the tables stay the same.
    const auto rule = Registered({});
    for (const EntryCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const HoleTestPart part(std::vector<json>{c.feature});
        const auto results = Run(*rule, part);
        EXPECT_EQ(results->getNumRuns(), c.entries);
        // The count is checked first, because the loop reads one result for each expected face.
        ASSERT_EQ(results->getNumResults(), static_cast<int>(c.findingFaces.size()));
        for (std::size_t i = 0; i < c.findingFaces.size(); ++i)
            EXPECT_EQ(results->getResult(static_cast<int>(i))->getEntity(0),
                      part.Face(c.findingFaces[i]));
    }
}

// A chain without members is passed over; the chains after it are still checked.
TEST_F(StandardDrillRuleTest, AChainWithoutMembersDoesNotEndTheWalk)
{
    WriteTable("Metric.txt", {10.0});
    WriteTable("Inch.txt", {});
    const auto rule = Registered({});
    // Only the second chain has a member, and at 10.2 mm it is no standard size, so it must give
    // both the run and the finding.
    const HoleTestPart part(std::vector<json>{
        HoleChain(2, {"wall"}, {}), HoleChain(2, {"wall2"}, {SingleHole({"wall2"}, 0.0102)})});
    const auto results = Run(*rule, part);
    // The empty chain is not counted as a run.
    EXPECT_EQ(results->getNumRuns(), 1);
    EXPECT_EQ(results->getNumResults(), 1);
}

// The hole's standard comes from the feature that made its wall, else from the last one
// that changed it.
TEST_F(StandardDrillRuleTest, ReadsTheHolesStandardFromTheFeatureTree)
{
    // A hole of 6.604 mm is in neither table, so each case gives a finding, and the unit and sizes
    // in its message show which standard the rule read.
    WriteTable("Metric.txt", {6.0, 7.0});
    WriteTable("Inch.txt", {0.25, 0.3125});
    const wchar_t* const metric = L"Hole diameter 6.604 mm is not a standard drill size; "
                                  L"nearest sizes are 6 mm and 7 mm";
    const wchar_t* const inch = L"Hole diameter 0.26 in is not a standard drill size; nearest "
                                L"sizes are 0.25 in and 0.3125 in";
    // A cut that made the wall but carries no standard.
    const json cut = {{"type", "Cut"}, {"madeFaces", {"wall"}}};
    // Standard 3 selects inches. This hole lists the wall as changed and not as made, so it counts
    // only when the feature that made the wall gives no standard.
    const json inchHole = {{"type", "Hole"}, {"changedFaces", {"wall"}}, {"holeStandard", 3}};
    struct TreeCase
    {
        const char* what;
        json tree;
        const wchar_t* message;
    };
    // A plain maker leaves the choice to the hole that changed the wall, even one nested in a
    // folder. A hole that made the wall wins over a later change: 7 keeps it metric against 3. A
    // hole that made only wall2 says nothing about this wall.
    const TreeCase cases[] = {
        {"no feature made the wall", json::array(), metric},
        {"made by a plain feature only", json::array({cut}), metric},
        {"made plainly, then changed by an inch hole", json::array({cut, inchHole}), inch},
        {"changed by an inch hole inside another feature",
         json::array({cut, {{"type", "Folder"}, {"subFeatures", {inchHole}}}}), inch},
        {"made by a metric hole, then changed by an inch hole",
         json::array({{{"type", "Hole"}, {"madeFaces", {"wall"}}, {"holeStandard", 7}}, inchHole}),
         metric},
        {"an inch hole that made another face",
         json::array({{{"type", "Hole"}, {"madeFaces", {"wall2"}}, {"holeStandard", 3}}}), metric},
    };
    // The default settings use the document-unit mode, in which the hole's standard decides the
    // table.
    const auto rule = Registered({});
    for (const TreeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const HoleTestPart part(std::vector<json>{SingleHole({"wall"}, 0.006604)}, c.tree);
        const auto results = Run(*rule, part);
        ASSERT_EQ(results->getNumResults(), 1);
        EXPECT_EQ(std::wstring(results->getResult(0)->getMessage()), c.message);
    }
}

// Every hole checked against a missing table fails without neighbours; the missing file is
// reported once in the run, not once per hole.
TEST_F(StandardDrillRuleTest, AMissingTableIsReportedOncePerRun)
{
    // Only the inch table is written; the new root has no Metric.txt, which these metric holes
    // need.
    WriteTable("Inch.txt", {0.25});
    const auto rule = Registered({});
    const HoleTestPart part(std::vector<json>{
        SingleHole({"wall"}, 0.01), SingleHole({"wall2"}, 0.006), SimpleHole({"wall"}, 0.008)});
    // The second run uses the same rule and must report the file again, so the report is once for
    // each run and not once for each rule.
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        const auto results = Run(*rule, part);
        // All three holes fail, though the missing file is reported by the first one alone.
        ASSERT_EQ(results->getNumResults(), 3);
        // Without a table there is no neighbour, so the nearest size is shown as 0 mm.
        EXPECT_EQ(std::wstring(results->getResult(0)->getMessage()),
                  L"Hole diameter 10 mm is smaller than every standard drill size; nearest size "
                  L"is 0 mm");
        // Taking the boxes also empties the record, so the next pass counts only its own.
        const auto boxes = win32::observe::takeMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(L"Metric.txt"), std::wstring::npos);
    }
}

// Nothing is examined without standard sizes or with a unit mode the rule does not know.
TEST_F(StandardDrillRuleTest, RefusesToRunAsItsChecksSay)
{
    WriteTable("Metric.txt", {10.0});
    WriteTable("Inch.txt", {});
    // At 10.2 mm the hole would give a finding if it were examined, so an empty set means that the
    // rule did not look.
    const HoleTestPart part(std::vector<json>{SingleHole({"wall"}, 0.0102)});

    // The engine's sizes are left empty while the tables are on disk; the rule still refuses, so
    // the files do not stand in for them.
    const auto withoutSizes = Registered({}, {});
    QELResultSet results(withoutSizes.get());
    QELResultSet* set = &results;
    const QELDocument* document = part.document();
    // Called directly, because Run expects the answer 0.
    EXPECT_EQ(withoutSizes->execute(document, set), -3);
    EXPECT_EQ(results.getNumRuns(), 0);
    const QELDocument* none = nullptr;
    // The rule still has no sizes here, so -5 shows that the document is checked before them.
    EXPECT_EQ(withoutSizes->execute(none, set), -5);

    const auto inactive = Registered({});
    // This rule has its sizes, so the -3 comes from the active flag alone.
    inactive->m_active = false;
    EXPECT_EQ(inactive->execute(document, set), -3);

    const auto unknownMode = Registered({L"Nearest Unit"});
    // An unknown mode is no refusal: execute answers 0 and examines nothing.
    EXPECT_EQ(Run(*unknownMode, part)->getNumRuns(), 0);
}

// The engine's sizes reach the size parameter in metres when registration runs, so they
// must be given before updateRule; a second registration does not count them twice.
TEST_F(StandardDrillRuleTest, RegistrationTurnsTheEnginesSizesIntoMetres)
{
    CQelRule* created = nullptr;
    ASSERT_EQ(s_mirelok->getRule(QEL_HOLE_STD_DRILL_SIZE, &created), 0);
    const std::unique_ptr<CQelRule> rule(created);
    rule->initializeParamStorage();
    rule->updateRule(0, 0);
    // 61471 is the size parameter. The pointer is fetched once and read after later registrations,
    // so these have to keep the object.
    CQelParameter<double>* sizes = rule->GetDoubleItem(61471);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->m_values.GetSize(), 0) << "no sizes were given before registration";

    // In the inch system these are inches: 0.25 times 0.0254 is 0.00635 m, and 0.5 gives 0.0127 m.
    rule->m_stdSizes = {0.25, 0.5};
    rule->m_sizeTableSystem = kInchTable;
    rule->updateRule(0, 0);
    // Registration replaces the list; if it appended, four values would be found below.
    rule->updateRule(0, 0);
    ASSERT_EQ(sizes->m_values.GetSize(), 2);
    EXPECT_NEAR(sizes->m_values[0], 0.00635, 1e-12);
    EXPECT_NEAR(sizes->m_values[1], 0.0127, 1e-12);
    EXPECT_EQ(rule->m_name, CString(L"Standard Drill Sizes"));
    // The parameter 61470 exists after registration but holds no value.
    ASSERT_NE(rule->GetDoubleItem(61470), nullptr);
    EXPECT_EQ(rule->GetDoubleItem(61470)->m_values.GetSize(), 0);

    // Registration is followed by activation, since an inactive rule refuses to run.
    rule->m_active = true;
    WriteTable("Metric.txt", {10.0});
    WriteTable("Inch.txt", {});
    // The rule now runs in metric table mode although its sizes were given in inches, so the hole
    // of 10.2 mm is held against the 10 in Metric.txt.
    CString strings[4] = {kMetricTable, kMetricTable, L"0.01", L"mm"};
    EXPECT_EQ(s_mirelok->SetDrillParameters(&created, strings), 0);
    const HoleTestPart part(std::vector<json>{SingleHole({"wall"}, 0.0102)});
    EXPECT_EQ(Run(*rule, part)->getNumResults(), 1);
}

// A check run: the engine reads the sizes and gives them to the rule before its updateRule,
// then hands over the drill texts, so the rule runs with its sizes.
TEST_F(StandardDrillRuleTest, TheEngineGivesTheSizesBeforeRegistration)
{
    // The tables must be on disk before update, which reads the sizes from them.
    WriteTable("Metric.txt", {10.0, 10.5});
    WriteTable("Inch.txt", {});
    RuleEngine& engine = RuleEngine::getEngine();
    engine.update(nullptr, QEL_PART_PRISMATIC, 0, 0);
    const auto registered =
        std::ranges::find_if(engine.ruleMap, [](const auto& entry)
                             { return entry.second->m_ruleType == QEL_HOLE_STD_DRILL_SIZE; });
    ASSERT_NE(registered, engine.ruleMap.end());
    // The rule belongs to the engine and is only borrowed, so it is not deleted here.
    CQelRule* rule = registered->second;
    const CQelParameter<double>* sizes = rule->GetDoubleItem(61471);
    ASSERT_NE(sizes, nullptr);
    // Two values and not three: the disabled size 99 is left out.
    ASSERT_EQ(sizes->m_values.GetSize(), 2);
    // 10.5 mm arrives as 0.0105 m, already converted during update.
    EXPECT_DOUBLE_EQ(sizes->m_values[1], 0.0105);

    CString strings[4] = {kMetricTable, kDocumentUnit, L"0.01", L"mm"};
    // The drill texts follow the registration, in the same order as in Registered.
    engine.SetDrillParameters(QEL_PART_PRISMATIC, strings);
    engine.ClearResultSet();
    const HoleTestPart part(std::vector<json>{SingleHole({"wall"}, 0.0102)});
    std::vector<QELResultSet*> sets;
    engine.execute(part.document(), sets, nullptr);
    // The engine hands out sets of other rules too, so the one wanted is found by its rule
    // pointer.
    const auto set =
        std::ranges::find_if(sets, [rule](const QELResultSet* s) { return s->getRule() == rule; });
    ASSERT_NE(set, sets.end());
    // Only now is it certain that the set exists and has a finding to read.
    ASSERT_EQ((*set)->getNumResults(), 1);
    EXPECT_EQ(std::wstring((*set)->getResult(0)->getMessage()),
              L"Hole diameter 10.2 mm is not a standard drill size; nearest sizes are 10 mm and "
              L"10.5 mm");
    // The caller owns every set, including those it did not look at.
    for (QELResultSet* handedOut : sets)
        delete handedOut;
}
} // namespace
