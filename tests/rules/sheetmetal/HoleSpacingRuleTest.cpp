#include "RecognisedSheet.h"
#include "SebrantRuleTest.h"
#include "SheetParts.h"

#include <SheetMetalParts.h>

#include <cmath>
#include <map>
#include <random>

namespace
{
using sheet_test::Plate;
using sheet_test::PlateHole;

class HoleSpacingRuleTest : public SebrantRuleTest
{
};

struct SpacingCase
{
    const char* name;
    std::vector<PlateHole> holes;
    int examined;
    std::vector<std::wstring> messages;
};

// A 60 x 30 x 1 mm plate, holes of 1 mm radius against the default limit 8.
TEST_F(HoleSpacingRuleTest, EveryPairOnTheFaceIsOneEntry)
{
    const SpacingCase cases[] = {
        {"three holes, one pair 7.5 apart",
         {{"a", 10, 15, 1}, {"b", 19.5, 15, 1}, {"c", 40, 15, 1}},
         3,
         {L"Holes lie 7.5 times the sheet thickness apart; the minimum is 8"}},
        {"at the limit", {{"a", 10, 15, 1}, {"b", 20, 15, 1}}, 1, {}},
        {"tangent holes",
         {{"a", 10, 15, 1}, {"b", 12, 15, 1}},
         1,
         {L"Holes lie 0 times the sheet thickness apart; the minimum is 8"}},
        {"a single hole", {{"a", 10, 15, 1}}, 0, {}},
        // b enters from the bottom and leaves through the top face that a starts on.
        {"a hole drilled from the other side",
         {{"a", 10, 15, 1}, {"b", 15, 15, 1, 34, 0, true}},
         1,
         {L"Holes lie 3 times the sheet thickness apart; the minimum is 8"}},
        {"countersunk holes are not plain holes",
         {{"a", 10, 15, 1}, {"cs", 14, 15, 1, 41, 1.5}},
         0,
         {}},
    };
    for (const SpacingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RecognisedSheet sheet(Plate(60, 30, 1, c.holes));
        const RegisteredRule rule = Register(QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO);
        const auto results = rule.Run(sheet.document());
        EXPECT_EQ(results->getNumRuns(), c.examined);
        EXPECT_EQ(Messages(*results), c.messages);
    }
}

TEST_F(HoleSpacingRuleTest, AFindingNamesBothHoles)
{
    const RecognisedSheet sheet(Plate(60, 30, 1, {{"a", 10, 15, 1}, {"b", 15, 15, 1}}));
    const RegisteredRule rule = Register(QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO);
    const auto results = rule.Run(sheet.document());
    ASSERT_EQ(results->getNumResults(), 1);
    EXPECT_EQ(EntitiesOf(*results->getResult(0)),
              (std::vector<QELEntityId>{sheet.Face("a.wall"), sheet.Face("b.wall")}));
}

// Countersinks of 1.5 mm radius on 1 mm holes in a 2 mm sheet, against the limit 3: the
// rims of a and b lie 5 mm apart (ratio 2.5). With the largest drill at 5 mm, the wide
// countersink takes part in no pair, though its drilled hole is narrow.
TEST_F(HoleSpacingRuleTest, CountersinksAreSpacedFromTheirSinks)
{
    const RecognisedSheet sheet(Plate(
        60, 30, 2,
        {{"a", 10, 15, 1, 41, 1.5}, {"b", 18, 15, 1, 41, 1.5}, {"wide", 40, 15, 1, 41, 2.6}}));
    const RegisteredRule rule = Register(QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO);
    const auto results = rule.Run(sheet.document());
    EXPECT_EQ(results->getNumRuns(), 3);
    EXPECT_EQ(Messages(*results),
              std::vector<std::wstring>{
                  L"Countersinks lie 2.5 times the sheet thickness apart; the minimum is 3"});
    s_sebrant->setMaxDrillSize(0.005);
    EXPECT_EQ(rule.Run(sheet.document())->getNumRuns(), 1);
}

// In the sample bracket h1 and h2 share the web (17 mm apart, rims 12 mm, ratio 6); the
// flange's hole shares no face with them.
TEST_F(HoleSpacingRuleTest, HolesOnDifferentFacesAreNotPaired)
{
    const RecognisedSheet sheet(qelvane::test::BentBracket());
    const RegisteredRule rule = Register(QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO);
    const auto results = rule.Run(sheet.document());
    EXPECT_EQ(results->getNumRuns(), 1);
    EXPECT_EQ(Messages(*results),
              std::vector<std::wstring>{
                  L"Holes lie 6 times the sheet thickness apart; the minimum is 8"});
}

// Many holes scattered over a plate: the findings are exactly the pairs whose rims lie
// closer than the limit, in pair order, and every pair is examined once.
TEST_F(HoleSpacingRuleTest, AManyHoledSheetGivesExactlyTheNearPairs)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(3.0, 147.0);
    std::uniform_real_distribution<double> radius(0.4, 1.2);
    std::vector<PlateHole> holes;
    while (holes.size() < 150)
    {
        const PlateHole hole{"h" + std::to_string(holes.size()), coordinate(random),
                             coordinate(random), radius(random)};
        bool clear = true;
        for (const PlateHole& other : holes)
            clear = clear && std::hypot(hole.x - other.x, hole.y - other.y) >
                                 hole.radius + other.radius + 0.2;
        if (clear)
            holes.push_back(hole);
    }
    const double thickness = 0.5;
    const double limit = 8.0;
    std::vector<std::pair<int, int>> expected;
    for (std::size_t i = 0; i < holes.size(); ++i)
        for (std::size_t j = i + 1; j < holes.size(); ++j)
        {
            const double rims = std::hypot(holes[i].x - holes[j].x, holes[i].y - holes[j].y) -
                                holes[i].radius - holes[j].radius;
            if (rims / thickness <= limit - 1e-6)
                expected.emplace_back(static_cast<int>(i), static_cast<int>(j));
        }
    ASSERT_FALSE(expected.empty());

    const RecognisedSheet sheet(Plate(150, 150, thickness, holes));
    std::map<std::wstring, int> holeOfFace;
    for (std::size_t i = 0; i < holes.size(); ++i)
    {
        const QELEntityId face = sheet.Face(holes[i].id + ".wall");
        holeOfFace[std::to_wstring(reinterpret_cast<std::uintptr_t>(face.getEntity().p))] =
            static_cast<int>(i);
    }
    const auto holeOf = [&](const QELEntityId& id)
    { return holeOfFace.at(std::to_wstring(reinterpret_cast<std::uintptr_t>(id.getEntity().p))); };

    const RegisteredRule rule = Register(QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO);
    const auto results = rule.Run(sheet.document());
    const int n = static_cast<int>(holes.size());
    EXPECT_EQ(results->getNumRuns(), n * (n - 1) / 2);
    std::vector<std::pair<int, int>> found;
    for (int k = 0; k < results->getNumResults(); ++k)
    {
        const std::vector<QELEntityId> ids = EntitiesOf(*results->getResult(k));
        ASSERT_EQ(ids.size(), 2u);
        found.emplace_back(holeOf(ids[0]), holeOf(ids[1]));
    }
    EXPECT_EQ(found, expected);
}
} // namespace
