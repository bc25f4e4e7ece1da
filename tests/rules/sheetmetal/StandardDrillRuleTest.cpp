/*
 * Checks the standard drill rule against size tables that the tests write into the library's own
 * data folder. A test writes the tables, registers the rule with a unit mode and a tolerance, runs
 * it on a plate and compares the messages word for word. The unit mode, the document's unit and
 * the hole's own standard together settle which table is used and which unit the message shows.
 * TearDown removes the tables, and the test of missing tables relies on that. As the folder is
 * shared, these tests have to run one after another.
 */
#include "RecognisedSheet.h"
#include "SebrantRuleTest.h"
#include "SheetParts.h"

#include <win32/observe.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
using sheet_test::Plate;
using sheet_test::PlateHole;

struct Tables
{
    std::vector<double> metric; // millimetres
    std::vector<double> inch;   // inches
};

class StandardDrillRuleTest : public SebrantRuleTest
{
protected:
    void SetUp() override
    {
        SebrantRuleTest::SetUp();
        // Boxes raised by an earlier test would otherwise be counted by the test that expects
        // exactly two.
        win32::observe::clearMessageBoxes();
    }
    void TearDown() override
    {
        for (const char* table : {"Metric.txt", "Inch.txt"})
            std::filesystem::remove(s_sebrant->dataFolder() / table);
    }

    static void WriteTables(const Tables& tables)
    {
        Write("Metric.txt", tables.metric);
        Write("Inch.txt", tables.inch);
    }

    // The rule as the engine registers it with the metric sizes, then given the drill texts.
    static RegisteredRule Registered(LONG lengthUnit, const CString& mode, const CString& tolerance,
                                     const CString& unit)
    {
        RegisteredRule rule = Register(QEL_SM_HOLE_STD_DRILL_SIZE, lengthUnit);
        // The sizes and their system are set before updateRule, and the drill texts come last, on
        // a rule that is already complete.
        rule.rule().m_stdSizes = {5.0, 6.0, 8.0};
        rule.rule().m_sizeTableSystem = L"Metric Unit";
        rule.rule().updateRule(lengthUnit, 0);
        // The order is fixed: size system, unit mode, tolerance, tolerance unit. The first stays
        // metric even when the mode asks for inches, so the mode is what the cases vary.
        CString texts[4] = {L"Metric Unit", mode, tolerance, unit};
        CQelRule* pointer = &rule.rule();
        s_sebrant->SetDrillParameters(&pointer, texts);
        return rule;
    }

private:
    static void Write(const char* name, const std::vector<double>& sizes)
    {
        std::ofstream file(s_sebrant->dataFolder() / name);
        for (const double size : sizes)
        {
            char line[64];
            // A line is the size, a dash and a flag, 1 for a size in use: 0.3125 becomes
            // 0.312500-1.
            std::snprintf(line, sizeof line, "%lf-1\n", size);
            file << line;
        }
        // Both tables end with a disabled 7, so a 7 mm hole must still be reported. It also means
        // that an empty list gives a file with one line and not an empty file.
        file << "7.000000-0\n";
    }
};

struct DrillCase
{
    const char* name;
    const wchar_t* mode;
    // 0 is millimetres and 3 is inches, the same codes as in registration.
    LONG documentUnit;
    const wchar_t* tolerance;
    const wchar_t* toleranceUnit;
    double holeRadius; // millimetres
    // Empty when the hole passes, and also when the mode is unknown and nothing is examined.
    std::vector<std::wstring> messages;
};

TEST_F(StandardDrillRuleTest, HolesAreComparedWithTheTablesOfTheUnitMode)
{
    // In millimetres the inch sizes are 6.35 and 7.9375, so they fall between the metric sizes 6
    // and 8 and show which table was used.
    WriteTables({{5, 6, 8}, {0.25, 0.3125}});
    // The cases give a radius, the messages a diameter. Radius 3.0025 is 6.005 mm, 0.005 off the
    // size 6 and within 0.01; radius 3.0005 is 6.001 mm, which fails once the tolerance is 1e-6.
    // In an inch document 7 mm reads 7 / 25.4 = 0.275591 in. Radius 3.005 is 6.01 mm, and its
    // distance of 0.01 lies below the 0.01016 mm that 0.0004 in amounts to.
    const DrillCase cases[] = {
        {"metric: within the tolerance", L"Metric Unit", 0, L"0.01", L"mm", 3.0025, {}},
        {"metric: between two sizes",
         L"Metric Unit",
         0,
         L"0.01",
         L"mm",
         3.25,
         {L"Hole diameter 6.5 mm is not a standard drill size; nearest sizes are 6 mm and 8 mm"}},
        {"metric: below the smallest size",
         L"Metric Unit",
         0,
         L"0.01",
         L"mm",
         2.0,
         {L"Hole diameter 4 mm is smaller than every standard drill size; nearest size is 5 mm"}},
        {"metric: above the largest size",
         L"Metric Unit",
         0,
         L"0.01",
         L"mm",
         4.5,
         {L"Hole diameter 9 mm is not a standard drill size; nearest sizes are 8 mm and 0 mm"}},
        {"a disabled size is no size",
         L"Metric Unit",
         0,
         L"0.01",
         L"mm",
         3.5,
         {L"Hole diameter 7 mm is not a standard drill size; nearest sizes are 6 mm and 8 mm"}},
        {"both tables: 6.35 mm is a quarter inch",
         L"Metric and Inch Units",
         0,
         L"0.01",
         L"mm",
         3.175,
         {}},
        {"both tables: the inch table's neighbours, in the document's unit",
         L"Metric and Inch Units",
         0,
         L"0.01",
         L"mm",
         3.5,
         {L"Hole diameter 7 mm is not a standard drill size; nearest sizes are 6.35 mm and 7.9375 "
          L"mm"}},
        {"inch, in an inch document: reported in inches",
         L"Inch Unit",
         3,
         L"0.01",
         L"mm",
         3.5,
         {L"Hole diameter 0.275591 in is not a standard drill size; nearest sizes are 0.25 in and "
          L"0.3125 in"}},
        {"document unit in an inch document: the inch table",
         L"DocumentUnit",
         3,
         L"0.01",
         L"mm",
         3.175,
         {}},
        {"document unit in a millimetre document: the metric table",
         L"DocumentUnit",
         0,
         L"0.01",
         L"mm",
         3.175,
         {L"Hole diameter 6.35 mm is not a standard drill size; nearest sizes are 6 mm and 8 mm"}},
        // A tolerance of 0.0004 in is 0.01016 mm, in every mode.
        {"inch tolerance in the metric mode", L"Metric Unit", 0, L"0.0004", L"in", 3.005, {}},
        {"a zero tolerance is 1e-6",
         L"Metric Unit",
         0,
         L"0",
         L"mm",
         3.0005,
         {L"Hole diameter 6.001 mm is not a standard drill size; nearest sizes are 6 mm and 8 mm"}},
        {"an unknown unit mode examines nothing", L"Whatever", 0, L"0.01", L"mm", 3.25, {}},
    };
    for (const DrillCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RecognisedSheet sheet(Plate(40, 20, 2, {{"h", 20, 10, c.holeRadius}}));
        const RegisteredRule rule =
            Registered(c.documentUnit, c.mode, c.tolerance, c.toleranceUnit);
        const auto results = rule.Run(sheet.document());
        EXPECT_EQ(Messages(*results), c.messages);
        // A passing hole adds no entry.
        EXPECT_EQ(results->getNumRuns(), static_cast<int>(c.messages.size()));
    }
}

// The hole's own standard, read from the features that shaped its wall, chooses the table in
// the document-unit mode and the unit of the finding in every mode.
TEST_F(StandardDrillRuleTest, TheHolesOwnStandardChoosesTheTableAndTheUnit)
{
    WriteTables({{5, 6, 8}, {0.25, 0.3125}});
    struct Case
    {
        const char* name;
        // Added to the part's feature list; madeFaces and changedFaces tie a feature to the hole's
        // wall by the face name.
        nlohmann::json features;
        const wchar_t* mode;
        LONG documentUnit;
        double holeRadius;
        std::vector<std::wstring> messages;
    };
    // In these cases holeStandard 1 counts as metric, 3 and 12 as inch. The last case keeps table
    // and unit apart: the metric mode still compares with 6 and 8 mm, but the message shows them
    // divided by 25.4, as 0.23622 and 0.314961 in, beside 6.5 mm as 0.255906 in.
    const Case cases[] = {
        {"a metric standard in an inch document",
         {{{"type", "Hole"}, {"madeFaces", {"h.wall"}}, {"holeStandard", 1}}},
         L"DocumentUnit",
         3,
         3.25,
         {L"Hole diameter 6.5 mm is not a standard drill size; nearest sizes are 6 mm and 8 mm"}},
        {"an inch standard in a millimetre document",
         {{{"type", "Hole"}, {"madeFaces", {"h.wall"}}, {"holeStandard", 3}}},
         L"DocumentUnit",
         0,
         3.5,
         {L"Hole diameter 0.275591 in is not a standard drill size; nearest sizes are 0.25 in "
          L"and 0.3125 in"}},
        {"an inch standard passes the inch table",
         {{{"type", "Hole"}, {"madeFaces", {"h.wall"}}, {"holeStandard", 12}}},
         L"DocumentUnit",
         0,
         3.175,
         {}},
        // The feature that made the wall has no hole definition: the one that changed it
        // last has.
        {"the standard of the feature that changed the wall",
         {{{"type", "Extrude"}, {"madeFaces", {"h.wall"}}},
          {{"type", "Hole"}, {"changedFaces", {"h.wall"}}, {"holeStandard", 3}}},
         L"DocumentUnit",
         0,
         3.175,
         {}},
        {"the metric mode shows an inch hole in inches",
         {{{"type", "Hole"}, {"madeFaces", {"h.wall"}}, {"holeStandard", 3}}},
         L"Metric Unit",
         0,
         3.25,
         {L"Hole diameter 0.255906 in is not a standard drill size; nearest sizes are 0.23622 in "
          L"and 0.314961 in"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        nlohmann::json part = Plate(40, 20, 2, {{"h", 20, 10, c.holeRadius}});
        // The features go in behind the base flange that Plate records, in the order of the case,
        // so the feature that changes the wall follows the one that made it.
        for (const nlohmann::json& feature : c.features)
            part["features"].push_back(feature);
        const RecognisedSheet sheet(part);
        const RegisteredRule rule = Registered(c.documentUnit, c.mode, L"0.01", L"mm");
        EXPECT_EQ(Messages(*rule.Run(sheet.document())), c.messages);
    }
}

// Countersunk and counterbore holes are judged by the drilled hole; their finding names the
// hole's lateral faces. Holes wider than the largest drill are left out.
TEST_F(StandardDrillRuleTest, EveryHoleKindIsJudgedByItsDrilledDiameter)
{
    // Only metric sizes are in use; Inch.txt is still written, so no table is missing.
    WriteTables({{5, 6, 8}, {}});
    // The drilled diameters are 6.5, 6, 6.5 and 48 mm. The countersunk hole passes with its 6 mm,
    // and the counterbore hole fails by its 6.5 mm, not by its 10 mm bore. The 48 mm hole gives no
    // finding although SetUp passed 0.0 as the largest drill, so 0.0 does not lift the limit.
    const RecognisedSheet sheet(Plate(120, 40, 2,
                                      {{"plain", 10, 20, 3.25},
                                       {"cs", 30, 20, 3.0, 41, 4.0},
                                       {"cb", 50, 20, 3.25, 42, 5.0},
                                       {"big", 90, 20, 24.0}}));
    const RegisteredRule rule = Registered(0, L"Metric Unit", L"0.01", L"mm");
    const auto results = rule.Run(sheet.document());
    EXPECT_EQ(
        Messages(*results),
        (std::vector<std::wstring>{
            L"Hole diameter 6.5 mm is not a standard drill size; nearest sizes are 6 mm and 8 mm",
            L"Hole diameter 6.5 mm is not a standard drill size; nearest sizes are 6 mm and 8 mm",
        }));
    ASSERT_EQ(results->getNumResults(), 2);
    EXPECT_EQ(EntitiesOf(*results->getResult(0)),
              std::vector<QELEntityId>{sheet.Face("plain.wall")});
    // The order counts in this comparison: the bore comes before the drilled wall.
    EXPECT_EQ(EntitiesOf(*results->getResult(1)),
              (std::vector<QELEntityId>{sheet.Face("cb.bore"), sheet.Face("cb.wall")}));
}

TEST_F(StandardDrillRuleTest, AMissingTableIsReportedOncePerRun)
{
    // No tables are written here. Two holes are needed to tell once per run from once per hole,
    // which would give four boxes.
    const RecognisedSheet sheet(Plate(60, 20, 2, {{"a", 10, 10, 3.25}, {"b", 30, 10, 3.5}}));
    const RegisteredRule rule = Registered(0, L"Metric Unit", L"0.01", L"mm");
    const auto results = rule.Run(sheet.document());
    // Both holes are still reported, so a missing table does not silence the rule.
    EXPECT_EQ(results->getNumResults(), 2);
    const auto boxes = win32::observe::takeMessageBoxes();
    // Inch.txt is missed too although the mode is metric, so both tables are looked for in either
    // case.
    EXPECT_EQ(boxes.size(), 2u); // Metric.txt and Inch.txt, once each
}
} // namespace
