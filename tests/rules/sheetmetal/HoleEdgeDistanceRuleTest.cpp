/*
 * Checks the two rules that compare a hole's clear distance from the part edge with the sheet
 * thickness, one for plain holes and one for countersunk ones. A table of single-hole plates
 * covers the distances and the entities of each finding; further tests cover the largest drill
 * size and holes without a thickness. Each hole that a rule accepts adds four entries, one per
 * edge of the plate's top face, whether they pass or not.
 */
#include "RecognisedSheet.h"
#include "SebrantRuleTest.h"
#include "SheetParts.h"

namespace
{
using sheet_test::Plate;
using sheet_test::PlateHole;

class HoleEdgeDistanceRuleTest : public SebrantRuleTest
{
};

// One plate with one hole and the rule to run on it; the findings are expected in the order of
// failingSides.
struct EdgeCase
{
    const char* name;
    QELRuleType_e rule;
    double thickness;
    // The numbers are the position in x and y and the radius; a countersunk hole adds its type,
    // 41, and the radius of the sink.
    PlateHole hole;
    // The side faces whose edge with the top face makes a finding, in the loop's order.
    std::vector<std::string> failingSides;
    // Parallel to failingSides: one message for each side, in the same order.
    std::vector<std::wstring> messages;
};

// A 40 x 30 mm plate; every hole sees the four edges of the top face, each one entry.
TEST_F(HoleEdgeDistanceRuleTest, EachBoundaryEdgeOfTheStartFaceIsOneEntry)
{
    // The ratio is the distance from axis to edge, less the radius, over the thickness: (4 - 1) /
    // 1 = 3 fails against 4 and (5 - 1) / 1 = 4 passes. The countersink 10 mm from the edge shows
    // that the sink's radius counts: with the wall's 1.5 it would be (10 - 1.5) / 2 = 4.25 and
    // pass.
    const EdgeCase cases[] = {
        {"axis 4 mm from the front edge: clear distance 3, ratio 3",
         QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO,
         1,
         {"h", 20, 4, 1},
         {"p.front"},
         {L"Hole lies 3 times the sheet thickness from the part edge; the minimum is 4"}},
        {"axis 6 mm from the front edge: ratio 5 passes",
         QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO,
         1,
         {"h", 20, 6, 1},
         {},
         {}},
        {"at the limit: ratio 4 passes",
         QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO,
         1,
         {"h", 20, 5, 1},
         {},
         {}},
        {"touching the front edge: distance 0 is a finding",
         QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO,
         1,
         {"h", 20, 1, 1},
         {"p.front"},
         {L"Hole lies 0 times the sheet thickness from the part edge; the minimum is 4"}},
        {"near the front and the left edge",
         QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO,
         1,
         {"h", 3, 3, 1},
         {"p.left", "p.front"},
         {L"Hole lies 2 times the sheet thickness from the part edge; the minimum is 4",
          L"Hole lies 2 times the sheet thickness from the part edge; the minimum is 4"}},
        // The countersink rule measures from the sink: (11 - 3) / 2 = 4 passes, (10 - 3) /
        // 2 = 3.5 fails.
        {"countersink at the limit",
         QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO,
         2,
         {"cs", 20, 11, 1.5, 41, 3},
         {},
         {}},
        {"countersink too near",
         QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO,
         2,
         {"cs", 20, 10, 1.5, 41, 3},
         {"p.front"},
         {L"Countersink lies 3.5 times the sheet thickness from the part edge; the minimum is 4"}},
        // Each rule looks at its own kind only.
        {"a countersunk hole is not a plain hole",
         QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO,
         2,
         {"cs", 20, 4, 1.5, 41, 3},
         {},
         {}},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RecognisedSheet sheet(Plate(40, 30, c.thickness, {c.hole}));
        const RegisteredRule rule = Register(c.rule);
        const auto results = rule.Run(sheet.document());
        // True when rule and hole are of one kind, both countersunk or both plain. Otherwise the
        // hole is passed over without an entry, even at a distance that would fail.
        const bool ownKind =
            (c.rule == QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO) == (c.hole.type == 41);
        EXPECT_EQ(results->getNumRuns(), ownKind ? 4 : 0);
        EXPECT_EQ(Messages(*results), c.messages);
        // Has to stop the test on a mismatch, because the loop below fetches results by the index
        // of the expected side.
        ASSERT_EQ(results->getNumResults(), static_cast<int>(c.failingSides.size()));
        // A countersunk hole contributes two faces, the sink before the wall, and the edge follows
        // them in the finding.
        const std::vector<std::string> holeFaces =
            c.hole.type == 41 ? std::vector<std::string>{c.hole.id + ".sink", c.hole.id + ".wall"}
                              : std::vector<std::string>{c.hole.id + ".wall"};
        for (std::size_t i = 0; i < c.failingSides.size(); ++i)
        {
            std::vector<QELEntityId> expected;
            for (const std::string& face : holeFaces)
                expected.push_back(sheet.Face(face));
            // An edge is looked up by the two faces that meet in it, the top and the failing side.
            expected.push_back(sheet.Edge("p.top", c.failingSides[i]));
            EXPECT_EQ(EntitiesOf(*results->getResult(static_cast<int>(i))), expected);
        }
    }
}

TEST_F(HoleEdgeDistanceRuleTest, HolesWiderThanTheLargestDrillAreLeftOut)
{
    // A radius of 25 makes the hole 50 mm wide, over the default size. Its nearest edge is 15 mm
    // clear, a ratio of 7.5, so only the number of entries shows whether it was examined.
    const RecognisedSheet sheet(Plate(120, 80, 2, {{"big", 60, 40, 25}}));
    const RegisteredRule rule = Register(QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO);
    EXPECT_EQ(rule.Run(sheet.document())->getNumRuns(), 0);
    // In metres, so 60 mm, which lets the 50 mm hole in. The same rule object is run again, so the
    // size takes effect without a new registration.
    s_sebrant->setMaxDrillSize(0.06);
    EXPECT_EQ(rule.Run(sheet.document())->getNumRuns(), 4);
    // A size that is not positive restores the default.
    s_sebrant->setMaxDrillSize(-1.0);
    EXPECT_EQ(rule.Run(sheet.document())->getNumRuns(), 0);
}

TEST_F(HoleEdgeDistanceRuleTest, AHoleWithoutThicknessIsSkippedAndTheRestAreChecked)
{
    nlohmann::json part = Plate(40, 20, 1, {{"h", 20, 4, 1}});
    part["bodies"].push_back(part["bodies"][0]);
    const RecognisedSheet sheet(part, {0});
    const RegisteredRule rule = Register(QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO);
    const auto results = rule.Run(sheet.document());
    // All four entries come from the second body. Only its front edge fails, at (4 - 1) / 1 = 3;
    // the back edge is 15 mm clear.
    EXPECT_EQ(results->getNumRuns(), 4);
    ASSERT_EQ(results->getNumResults(), 1);
    EXPECT_EQ(
        EntitiesOf(*results->getResult(0)),
        (std::vector<QELEntityId>{sheet.Face("h.wall", 1), sheet.Edge("p.top", "p.front", 1)}));
}
} // namespace
