/*
 * Checks the rule that compares a hole's diameter with the sheet thickness, from the ratio and its
 * rounding in the message to holes that are skipped. Plates with given holes become a document
 * through RecognisedSheet, and a registered rule is run on it. Unlike the bend radius rule, this
 * one counts holes that pass as entries too.
 */
#include "RecognisedSheet.h"
#include "SebrantRuleTest.h"
#include "SheetParts.h"

namespace
{
using sheet_test::Plate;
using sheet_test::PlateHole;

class HoleDiameterRuleTest : public SebrantRuleTest
{
};

// A 2 mm sheet: holes of 1.5, 2 and 50 mm (wider than the largest drill, still measured).
TEST_F(HoleDiameterRuleTest, HolesNarrowerThanTheLimitTimesTheThicknessFail)
{
    // The last number of a hole is its radius: 0.75 gives a diameter of 1.5 mm and a ratio of 1.5
    // / 2 = 0.75, which fails, while 1.0 gives exactly 1 and passes.
    const RecognisedSheet sheet(
        Plate(120, 60, 2, {{"h1", 10, 10, 0.75}, {"h2", 30, 10, 1.0}, {"big", 70, 30, 25.0}}));
    const RegisteredRule rule = Register(QEL_SM_HOLE_DIA_TCK_RATIO);
    const auto results = rule.Run(sheet.document());
    EXPECT_EQ(results->getNumRuns(), 3);
    ASSERT_EQ(results->getNumResults(), 1);
    EXPECT_EQ(Messages(*results),
              std::vector<std::wstring>{
                  L"Hole diameter is 0.75 times the sheet thickness; the minimum is 1"});
    EXPECT_EQ(EntitiesOf(*results->getResult(0)), std::vector<QELEntityId>{sheet.Face("h1.wall")});
}

TEST_F(HoleDiameterRuleTest, TheUserLimitAndTheDecimalPlacesShapeTheFinding)
{
    struct Case
    {
        double limit;
        int decimals;
        const wchar_t* message; // empty: the hole passes
    };
    // A 3 mm hole in a 2 mm sheet: the ratio is 1.5.
    const Case cases[] = {
        {1.5, 2, L""},
        {1.6, 2, L"Hole diameter is 1.5 times the sheet thickness; the minimum is 1.6"},
        {1.6, 0, L"Hole diameter is 2 times the sheet thickness; the minimum is 2"},
        // Counts outside 0..15 are held within them.
        {1.6, -4, L"Hole diameter is 2 times the sheet thickness; the minimum is 2"},
        {2.26, 1, L"Hole diameter is 1.5 times the sheet thickness; the minimum is 2.3"},
    };
    const RecognisedSheet sheet(Plate(40, 20, 2, {{"h", 20, 10, 1.5}}));
    for (const Case& c : cases)
    {
        // Registered afresh for each row, so no limit carries over from the row before.
        const RegisteredRule rule = Register(QEL_SM_HOLE_DIA_TCK_RATIO);
        EXPECT_EQ(rule.SetLimits({c.limit}), 0);
        s_sebrant->setDecPlaces(c.decimals, 2);
        const auto results = rule.Run(sheet.document());
        EXPECT_EQ(results->getNumRuns(), 1);
        const std::wstring expected = c.message;
        EXPECT_EQ(Messages(*results), expected.empty() ? std::vector<std::wstring>{}
                                                       : std::vector<std::wstring>{expected})
            << c.limit << " " << c.decimals;
    }
}

// The first body's features have no recorded thickness: they are passed over, and the
// second body's holes are still checked.
TEST_F(HoleDiameterRuleTest, AHoleWithoutThicknessIsSkippedAndTheRestAreChecked)
{
    nlohmann::json part = Plate(40, 20, 2, {{"h", 20, 10, 0.5}});
    // The copy has the same face names as the first body, so the body index passed to Face tells
    // them apart.
    part["bodies"].push_back(part["bodies"][0]);
    // The list names the bodies whose features get no thickness, here the first.
    const RecognisedSheet sheet(part, {0});
    const RegisteredRule rule = Register(QEL_SM_HOLE_DIA_TCK_RATIO);
    const auto results = rule.Run(sheet.document());
    // The skipped hole leaves no entry; the other is 1 mm wide in a 2 mm sheet, a ratio of 0.5,
    // and fails.
    EXPECT_EQ(results->getNumRuns(), 1);
    ASSERT_EQ(results->getNumResults(), 1);
    EXPECT_EQ(EntitiesOf(*results->getResult(0)),
              std::vector<QELEntityId>{sheet.Face("h.wall", 1)});
}

TEST_F(HoleDiameterRuleTest, ASheetWithoutHolesHasNothingToExamine)
{
    const RecognisedSheet sheet(Plate(40, 20, 2, {}));
    const RegisteredRule rule = Register(QEL_SM_HOLE_DIA_TCK_RATIO);
    EXPECT_EQ(rule.Run(sheet.document())->getNumRuns(), 0);
}
} // namespace
