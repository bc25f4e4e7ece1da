/*
 * Checks the minimum bend radius rule on sheets with one body per bend: which bends fail, in what
 * order they are reported, and how limit and radius are converted and rounded for the message.
 * BentSheets builds the part, RecognisedSheet turns it into a document, and Register supplies the
 * rule that is run on it. Limits and decimal places have to be set between registering and
 * running.
 */
#include "RecognisedSheet.h"
#include "SebrantRuleTest.h"
#include "SheetParts.h"

namespace
{
using sheet_test::Bend;
using sheet_test::BentSheets;

class BendRadiusRuleTest : public SebrantRuleTest
{
};

// One body per bend; against the default 5 mm only the bends that fail add an entry.
TEST_F(BendRadiusRuleTest, EveryBendKindIsJudgedByItsInsideRadius)
{
    // Each pair is a bend kind and its inside radius in millimetres. The radius of 5.0 equals the
    // default limit and 6.0 exceeds it, so five of the seven bends fail.
    const std::vector<Bend> bends = {{4, 1.0},  {4, 5.0},  {11, 3.0}, {12, 1.5},
                                     {13, 2.0}, {14, 6.0}, {15, 4.0}};
    const RecognisedSheet sheet(BentSheets(bends));
    const RegisteredRule rule = Register(QEL_SM_MIN_BEND_RADIUS);
    const auto results = rule.Run(sheet.document());
    // Bends first, then flanges, then the hems by kind.
    EXPECT_EQ(Messages(*results), (std::vector<std::wstring>{
                                      L"Bend radius 1 mm is less than the minimum 5 mm",
                                      L"Bend radius 3 mm is less than the minimum 5 mm",
                                      L"Bend radius 1.5 mm is less than the minimum 5 mm",
                                      L"Bend radius 2 mm is less than the minimum 5 mm",
                                      L"Bend radius 4 mm is less than the minimum 5 mm",
                                  }));
    // Passing bends are not counted by this rule, so the number equals that of the findings, not
    // the seven bends.
    EXPECT_EQ(results->getNumRuns(), 5);
    EXPECT_EQ(EntitiesOf(*results->getResult(0)),
              (std::vector<QELEntityId>{sheet.Face("bendOuter", 0), sheet.Face("bendInner", 0)}));
}

TEST_F(BendRadiusRuleTest, TheLimitIsALengthInTheDocumentsUnit)
{
    struct Case
    {
        const char* unit;
        LONG code;
        // In the document's unit, whereas radius below is in millimetres for every row.
        double limit;
        int decimals;
        double radius;
        std::vector<std::wstring> messages;
    };
    // In the inch row 5 / 25.4 = 0.19685 is shown as 0.197 and 2 / 25.4 = 0.0787 as 0.079. In the
    // cm row the limit of 0.3 cm is 3 mm, so a radius of 2 mm fails.
    const Case cases[] = {
        {"mm", 0, 2.0, 2, 1.5, {L"Bend radius 1.5 mm is less than the minimum 2 mm"}},
        {"mm", 0, 2.0, 2, 2.0, {}},
        // Within the tolerance of the limit still passes.
        {"mm", 0, 2.0, 2, 1.9999995, {}},
        {"mm", 0, 2.0, 2, 1.9, {L"Bend radius 1.9 mm is less than the minimum 2 mm"}},
        // 2 mm against 5 mm, shown in inches with three places.
        {"inch",
         3,
         5.0 / 25.4,
         3,
         2.0,
         {L"Bend radius 0.079 in is less than the minimum 0.197 in"}},
        {"cm", 1, 0.3, 2, 2.0, {L"Bend radius 0.2 cm is less than the minimum 0.3 cm"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.radius));
        const RecognisedSheet sheet(BentSheets({{4, c.radius}}, c.unit));
        const RegisteredRule rule = Register(QEL_SM_MIN_BEND_RADIUS, c.code);
        // The unit code goes to both Register and SetLimits and has to match the unit of the
        // sheet.
        EXPECT_EQ(rule.SetLimits({c.limit}, c.code), 0);
        s_sebrant->setDecPlaces(c.decimals, 2);
        EXPECT_EQ(Messages(*rule.Run(sheet.document())), c.messages);
    }
}

// Registered in an inch document, the default limit is 5 inches.
TEST_F(BendRadiusRuleTest, TheDefaultLimitIsFiveDocumentUnits)
{
    // A radius of 10 mm tells the two readings of the default apart: it would pass against 5 mm,
    // but as 0.39 in it fails against 5 in.
    const RecognisedSheet sheet(BentSheets({{4, 10.0}}, "inch"));
    const RegisteredRule rule = Register(QEL_SM_MIN_BEND_RADIUS, 3);
    EXPECT_EQ(rule.rule().GetDoubleItem(35)->m_values[0], 5.0);
    EXPECT_EQ(Messages(*rule.Run(sheet.document())),
              std::vector<std::wstring>{L"Bend radius 0.39 in is less than the minimum 5 in"});
}
} // namespace
