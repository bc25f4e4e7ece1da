/*
 * Calls the library's exports directly and pins what they answer, store and refuse, apart from the
 * findings on real geometry. Rules are made by getRule, given limits by setRule and then executed,
 * and the tests follow that path with good and bad arguments. The fixture shares one loaded
 * library across the suite and puts its decimal places and largest drill back before each test.
 * The documents used here are built on a null model, so the execute tests see only the answers
 * given before any feature is read.
 */
#include "SebrantRuleTest.h"

#include <QELSMDocument.h>

#include <string>

namespace
{
struct RuleCase
{
    QELRuleType_e id;
    const wchar_t* page;
};

class SebrantExportsTest : public SebrantRuleTest
{
};

TEST_F(SebrantExportsTest, GetRuleMakesTheSevenRulesWithTheirPages)
{
    const RuleCase cases[] = {
        {QEL_SM_HOLE_DIA_TCK_RATIO, L"/qelvane/MinimumDiameterrule.html"},
        {QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO, L"/qelvane/HoleToEdgeDistrule.html"},
        {QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO, L"/qelvane/CSHoleToCSHoleDistRule.html"},
        {QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO, L"/qelvane/CSHoleToCSHoleDistRule.html"},
        {QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO, L"/qelvane/HoleToHoleDistrule.html"},
        {QEL_SM_MIN_BEND_RADIUS, L"/qelvane/MinimumBendRadiusrule.html"},
        {QEL_SM_HOLE_STD_DRILL_SIZE, L"/qelvane/SMStandardDrillRule.html"},
    };
    for (const RuleCase& c : cases)
    {
        // The start value is neither null nor a real rule, so a getRule that answers 0 without
        // writing the pointer cannot pass unnoticed.
        CQelRule* rule = reinterpret_cast<CQelRule*>(1);
        ASSERT_EQ(s_sebrant->getRule(c.id, &rule), 0) << c.id;
        // Ownership is taken only after the answer was 0; ASSERT_EQ leaves the test on a failure,
        // before the start value 1 could be deleted.
        std::unique_ptr<CQelRule> owned(rule);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->m_ruleType, c.id);
        const std::wstring path = rule->GetDescriptionPath();
        // Only the end of the path is compared, which leaves the folder in front of Lang open.
        EXPECT_TRUE(path.ends_with(std::wstring(L"Lang/english") + c.page)) << path;
    }
}

TEST_F(SebrantExportsTest, GetRuleRefusesOtherIds)
{
    for (const int id : {0, 1001, 5000, 5008, 6001})
    {
        // A refused id has to clear the caller's pointer as well: 1 goes in and null comes out.
        CQelRule* rule = reinterpret_cast<CQelRule*>(1);
        EXPECT_EQ(s_sebrant->getRule(id, &rule), -1) << id;
        EXPECT_EQ(rule, nullptr) << id;
    }
    EXPECT_EQ(s_sebrant->getRule(QEL_SM_HOLE_DIA_TCK_RATIO, nullptr), -1);
}

TEST_F(SebrantExportsTest, SetRuleStoresTheFirstValueAsTheLimit)
{
    struct Case
    {
        QELRuleType_e id;
        LONG parameter;
        double value;
        LONG lengthUnit;
        double stored;
    };
    const Case cases[] = {
        {QEL_SM_HOLE_DIA_TCK_RATIO, 36, 1.5, 3, 1.5},
        {QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO, 7140, 3.0, 0, 3.0},
        {QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO, 38, 5.0, 0, 5.0},
        {QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO, 39, 2.5, 0, 2.5},
        {QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO, 186, 6.0, 3, 6.0},
        // The bend radius is a length: millimetres and inches become metres.
        {QEL_SM_MIN_BEND_RADIUS, 35, 2.0, 0, 0.002},
        {QEL_SM_MIN_BEND_RADIUS, 35, 0.1, 3, 0.00254},
    };
    for (const Case& c : cases)
    {
        const RegisteredRule rule = Register(c.id);
        // Two values are passed and the second must not reach the limit. For the bend radius in
        // inches, 0.1 is stored as 0.1 x 0.0254 = 0.00254 m, while a ratio passed with the same
        // unit 3 stays as it is, 1.5 as 1.5.
        double values[] = {c.value, 99.0};
        CQelRule* pointer = &rule.rule();
        EXPECT_EQ(s_sebrant->setRule(&pointer, 2, values, c.lengthUnit, 0), 0) << c.id;
        const CQelParameter<double>* parameter = rule.rule().GetDoubleItem(c.parameter);
        ASSERT_NE(parameter, nullptr) << c.id;
        EXPECT_NEAR(parameter->m_values[0], c.stored, 1e-12) << c.id;
        EXPECT_EQ(parameter->m_operator, QelOp_AtLeast) << c.id;
    }
}

TEST_F(SebrantExportsTest, SetRuleRefusesMissingRulesAndValues)
{
    const RegisteredRule rule = Register(QEL_SM_HOLE_DIA_TCK_RATIO);
    CQelRule* pointer = &rule.rule();
    CQelRule* none = nullptr;
    // The value differs from the default limit 1.0, so a refused call that stored it anyway would
    // show in the last check.
    double values[] = {3.0};
    EXPECT_EQ(s_sebrant->setRule(nullptr, 1, values, 0, 0), -1);
    EXPECT_EQ(s_sebrant->setRule(&none, 1, values, 0, 0), -1);
    EXPECT_EQ(s_sebrant->setRule(&pointer, 0, values, 0, 0), -1);
    EXPECT_EQ(s_sebrant->setRule(&pointer, 1, nullptr, 0, 0), -1);
    // Nothing of the refused calls reached the limit.
    EXPECT_EQ(rule.rule().GetDoubleItem(36)->m_values[0], 1.0);
}

TEST_F(SebrantExportsTest, SetRuleLeavesTheStandardDrillRuleAsItIs)
{
    const RegisteredRule rule = Register(QEL_SM_HOLE_STD_DRILL_SIZE);
    // The number of entries is taken before the call and compared after it, since setRule answers
    // 0 here although it changes nothing.
    const int before = rule.rule().GetDoubleItem(61471)->m_values.GetSize();
    EXPECT_EQ(rule.SetLimits({4.0}), 0);
    EXPECT_EQ(rule.rule().GetDoubleItem(61471)->m_values.GetSize(), before);
    EXPECT_EQ(rule.rule().GetDoubleItem(61470)->m_values.GetSize(), 0);
}

TEST_F(SebrantExportsTest, RegistrationSetsTheDefaultLimits)
{
    struct Case
    {
        QELRuleType_e id;
        LONG parameter;
        double value;
    };
    const Case cases[] = {
        {QEL_SM_HOLE_DIA_TCK_RATIO, 36, 1.0},
        {QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO, 7140, 4.0},
        {QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO, 38, 4.0},
        {QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO, 39, 3.0},
        {QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO, 186, 8.0},
        {QEL_SM_MIN_BEND_RADIUS, 35, 5.0},
    };
    for (const Case& c : cases)
    {
        // Registered with unit 3, inches, yet the defaults are expected as plain numbers: the bend
        // radius stays 5.0 and is not converted as a value given to setRule is.
        const RegisteredRule rule = Register(c.id, 3);
        ASSERT_EQ(rule.rule().m_paramArray.GetSize(), 1) << c.id;
        const CQelParameter<double>* parameter = rule.rule().GetDoubleItem(c.parameter);
        ASSERT_NE(parameter, nullptr) << c.id;
        EXPECT_EQ(parameter->m_values[0], c.value) << c.id;
        EXPECT_EQ(parameter->m_operator, QelOp_AtLeast) << c.id;
    }
    // The drill rule has two parameters where the others have one: 61470 serves as a marker and
    // 61471 is compared for equality.
    const RegisteredRule drill = Register(QEL_SM_HOLE_STD_DRILL_SIZE);
    ASSERT_EQ(drill.rule().m_paramArray.GetSize(), 2);
    EXPECT_EQ(drill.rule().GetDoubleItem(61470)->m_operator, QelOp_Marker);
    EXPECT_EQ(drill.rule().GetDoubleItem(61471)->m_operator, QelOp_Equal);
}

TEST_F(SebrantExportsTest, TheOtherExportsAnswerZeroWhateverTheyAreGiven)
{
    const RegisteredRule rule = Register(QEL_SM_HOLE_DIA_TCK_RATIO);
    CQelRule* pointer = &rule.rule();
    CQelRule* none = nullptr;
    CString texts[4] = {L"Metric Unit", L"DocumentUnit", L"0.01", L"mm"};
    // An answer of 0 does not tell whether a value was usable: negative decimal places, a drill
    // size of -1 and a null rule get the same answer as good arguments.
    EXPECT_EQ(s_sebrant->setDecPlaces(3, 1), 0);
    EXPECT_EQ(s_sebrant->setDecPlaces(-2, 99), 0);
    EXPECT_EQ(s_sebrant->setMaxDrillSize(0.0), 0);
    EXPECT_EQ(s_sebrant->setMaxDrillSize(-1.0), 0);
    // This size stays in the shared library until the next SetUp passes 0.0 again.
    EXPECT_EQ(s_sebrant->setMaxDrillSize(0.02), 0);
    EXPECT_EQ(s_sebrant->SetDrillParameters(&pointer, texts), 0);
    EXPECT_EQ(s_sebrant->SetDrillParameters(&none, texts), 0);
    EXPECT_EQ(s_sebrant->SetDrillParameters(nullptr, texts), 0);
    EXPECT_EQ(s_sebrant->SetDrillParameters(&pointer, nullptr), 0);
}

// What each rule answers before it reads a document.
TEST_F(SebrantExportsTest, ExecuteRefusesWhatItCannotCheck)
{
    CComPtr<IModelDoc2> none;
    // A document of the base type stands for another process, while withoutPart has the
    // sheet-metal type but no model behind it.
    const QELDocument otherProcess(none);
    const QELSMDocument withoutPart(none);
    struct Case
    {
        QELRuleType_e id;
        // The answer to a document of another process; the bend radius rule gives -1 where the
        // other listed rules give -4.
        LONG otherProcessCode;
    };
    const Case cases[] = {
        {QEL_SM_HOLE_DIA_TCK_RATIO, -4},
        {QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO, -4},
        {QEL_SM_MIN_BEND_RADIUS, -1},
        {QEL_SM_HOLE_STD_DRILL_SIZE, -4},
    };
    for (const Case& c : cases)
    {
        RegisteredRule rule = Register(c.id);
        // Without a standard size the drill rule answers -3, as the last test shows, and that
        // would hide the answers about the document checked here.
        rule.rule().m_stdSizes = {5.0};
        rule.rule().updateRule(0, 0);
        QELResultSet set(&rule.rule());
        QELResultSet* results = &set;
        QELResultSet* noResults = nullptr;
        const QELDocument* document = &withoutPart;
        const QELDocument* noDocument = nullptr;
        // A null document and a null result set are each tried with the other argument valid, so
        // either alone must lead to -5.
        EXPECT_EQ(rule.rule().execute(noDocument, results), -5) << c.id;
        EXPECT_EQ(rule.rule().execute(document, noResults), -5) << c.id;
        rule.Run(otherProcess, c.otherProcessCode);
        rule.Run(withoutPart, -4);
        // The document that just gave -4 now gives -3, so an inactive rule is turned away before
        // its document is judged.
        rule.rule().m_active = false;
        rule.Run(withoutPart, -3);
        EXPECT_EQ(set.getNumRuns(), 0) << c.id;
    }
}

TEST_F(SebrantExportsTest, TheStandardDrillRuleWithoutStandardSizesDoesNotRun)
{
    CComPtr<IModelDoc2> none;
    const QELSMDocument withoutPart(none);
    const RegisteredRule rule = Register(QEL_SM_HOLE_STD_DRILL_SIZE);
    // The rule is active but has no sizes to compare with, and answers with the same -3 as an
    // inactive rule.
    rule.Run(withoutPart, -3);
}
} // namespace
