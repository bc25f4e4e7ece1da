// The partial hole rule on recognised parts: how much of a full turn a hole's wall wraps.
#include "HoleRecords.h"
#include "HoleTestPart.h"
#include "MirelokRuleTest.h"
#include "RuleUnderTest.h"

#include <QELResult.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979;
// The name id under which the rule keeps its smallest percentage.
constexpr LONG kLimitParameter = 14;

// The wrap angle of a hole that wraps the percentage of a full turn.
double Wrap(double percent)
{
    // A full turn is 2 pi, so 75 percent gives about 4.712 radians and 50 percent gives pi.
    return percent / 100.0 * 2.0 * kPi;
}

// The numbers are passed as text, so that each case states the exact rounding it expects.
std::wstring Message(const wchar_t* percent, const wchar_t* limit)
{
    return std::wstring(L"Only ") + percent +
           L"% of the hole area is cut from the part; the minimum is " + limit + L"%";
}

// Holds a registered rule for each test; its limit is 75 percent until SetLimit changes it.
class PartialHoleOnBoundaryRuleTest : public MirelokRuleTest
{
protected:
    void SetUp() override
    {
        // A fatal failure leaves only the function in which it happens. Without this wrapper SetUp
        // would go on and ask for a rule from a library that did not load.
        ASSERT_NO_FATAL_FAILURE(MirelokRuleTest::SetUp());
        m_rule = RegisterRule(*s_mirelok, QEL_PARTIAL_HOLE);
        ASSERT_TRUE(m_rule);
    }

    int SetLimit(double value)
    {
        // setRule takes the address of a rule pointer, so a local copy is passed and m_rule keeps
        // the ownership.
        CQelRule* pointer = m_rule.get();
        // The last two arguments are unit codes; they are not zero here, so a limit converted like
        // a length or an angle would show.
        return s_mirelok->setRule(&pointer, 1, &value, 3, 1);
    }

    std::unique_ptr<CQelRule> m_rule;
};

struct PartialCase
{
    const char* what;
    std::vector<json> features;
    // The runs the rule must count: 1 for a hole it examined, even when it passes, and 0 for one
    // it passed over.
    int entries;
    std::wstring message; // of the one finding; empty without a finding
    std::vector<std::string> findingFaces;
};

TEST_F(PartialHoleOnBoundaryRuleTest, MeasuresTheWrapOfEachHoleKind)
{
    // An angle of pi is half a turn, so every hole with this record falls short of 75 percent and
    // is found if it is measured.
    const json half = {{"wrapAngle", kPi}};
    // json::array keeps the single record inside an array; plain braces around one json value may
    // give just the value.
    const json halfMember = json::array({SingleHole({"wall"}, 0.01, half)});
    // The two cases at the limit bracket the tolerance. 74.9999995 is 0.0000005 short and passes;
    // 74.9999985 is 0.0000015 short and fails, although its message rounds to 75. A hole is too
    // wide at a radius of 0.025 or a diameter of 0.05, and then counts no run. The taper hole
    // moved to z = 1 counts as a run but gives no finding, unlike the same hole at the origin.
    const PartialCase cases[] = {
        {"whole single hole", {SingleHole({"wall"}, 0.01)}, 1, L"", {}},
        {"half a single hole",
         {SingleHole({"wall"}, 0.01, half)},
         1,
         Message(L"50", L"75"),
         {"wall"}},
        {"at the limit within the tolerance",
         {SingleHole({"wall"}, 0.01, {{"wrapAngle", Wrap(74.9999995)}})},
         1,
         L"",
         {}},
        {"just below the limit",
         {SingleHole({"wall"}, 0.01, {{"wrapAngle", Wrap(74.9999985)}})},
         1,
         Message(L"75", L"75"),
         {"wall"}},
        {"single hole too wide at one extent",
         {SingleHole({"wall"}, 0.01, With(half, {{"radiusAtExtent2", 0.025}}))},
         0,
         L"",
         {}},
        {"half counterbore, reported on the whole feature",
         {CounterBore({"wall", "floor"}, {{"members", halfMember}})},
         1,
         Message(L"50", L"75"),
         {"wall", "floor"}},
        {"half counterdrill",
         {CounterDrill({"wall"}, {{"members", halfMember}})},
         1,
         Message(L"50", L"75"),
         {"wall"}},
        {"counterbore whose member is too wide",
         {CounterBore({"wall"}, {{"members", json::array({SingleHole({"wall"}, 0.05, half)})}})},
         0,
         L"",
         {}},
        {"half simple hole",
         {SimpleHole({"wall"}, 0.01, {{"members", halfMember}})},
         1,
         Message(L"50", L"75"),
         {"wall"}},
        {"simple hole whose member wraps as the hole",
         {SimpleHole({"wall"}, 0.01, half)},
         1,
         Message(L"50", L"75"),
         {"wall"}},
        {"simple hole without members",
         {SimpleHole({"wall"}, 0.01, {{"members", json::array()}})},
         0,
         L"",
         {}},
        {"simple hole whose first member is too wide",
         {SimpleHole({"wall"}, 0.01,
                     {{"members", json::array({SingleHole({"wall"}, 0.05, half),
                                               SingleHole({"wall"}, 0.01, half)})}})},
         0,
         L"",
         {}},
        {"hole chains are not measured",
         {HoleChain(2, {"wall"}, {SingleHole({"wall"}, 0.01, half)}),
          HoleChain(10, {"wall"}, {SingleHole({"wall"}, 0.01, half)})},
         0,
         L"",
         {}},
        {"taper hole positioned in the part's box",
         {TaperHole({"wall"}, 0.01,
                    {{"members", json::array({SingleHole(
                                     {"wall"}, 0.01, With(half, {{"position", {0, 0, 0}}}))})}})},
         1,
         Message(L"50", L"75"),
         {"wall"}},
        {"taper hole positioned outside the part's box",
         {TaperHole({"wall"}, 0.01,
                    {{"members", json::array({SingleHole(
                                     {"wall"}, 0.01, With(half, {{"position", {0, 0, 1}}}))})}})},
         1,
         L"",
         {}},
    };
    for (const PartialCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case opens its own part, while the rule is shared, so a rule that kept state
        // between documents would fail here.
        const HoleTestPart part(c.features);
        const auto results = RunRule(*m_rule, part.document());
        EXPECT_EQ(results->getNumRuns(), c.entries);
        // Fatal, since result 0 is read below; an empty message stands for no finding.
        ASSERT_EQ(results->getNumResults(), c.message.empty() ? 0 : 1);
        if (c.message.empty())
            continue;
        const QELResult& finding = *results->getResult(0);
        EXPECT_EQ(std::wstring(finding.getMessage()), c.message);
        // The count is checked before the faces, which must then match in order.
        ASSERT_EQ(finding.getNumEntities(), static_cast<int>(c.findingFaces.size()));
        for (std::size_t i = 0; i < c.findingFaces.size(); ++i)
            EXPECT_EQ(finding.getEntity(static_cast<int>(i)), part.Face(c.findingFaces[i]));
    }
}

// A hole of another member count than one is passed over; the holes of its kind after it
// are still measured, and every kind is walked on its own.
TEST_F(PartialHoleOnBoundaryRuleTest, ACounterboreOfTwoMembersDoesNotEndTheWalk)
{
    // Both later holes wrap half a turn, so each gives a finding if the walk reaches it.
    const json half = json::array({SingleHole({"wall"}, 0.01, {{"wrapAngle", kPi}})});
    const HoleTestPart part({
        CounterBore({"wall"}, {{"members", json::array({SingleHole({"wall"}, 0.01),
                                                        SingleHole({"wall2"}, 0.016)})}}),
        CounterBore({"wall2"}, {{"members", half}}),
        CounterSunk({"cone"}, {{"members", half}}),
    });
    const auto results = RunRule(*m_rule, part.document());
    // Three holes give two runs, because the counterbore of two members is not counted.
    EXPECT_EQ(results->getNumRuns(), 2);
    ASSERT_EQ(results->getNumResults(), 2);
    // The first finding is on the second counterbore, the next on the countersunk hole.
    EXPECT_EQ(results->getResult(0)->getEntity(0), part.Face("wall2"));
    EXPECT_EQ(results->getResult(1)->getEntity(0), part.Face("cone"));
}

TEST_F(PartialHoleOnBoundaryRuleTest, TheUsersLimitIsAPercentageStoredAsGiven)
{
    // 60 percent lies between the limits used here: it fails 75 and passes 50.
    const HoleTestPart part(
        std::vector<json>{SingleHole({"wall"}, 0.01, {{"wrapAngle", Wrap(60)}})});
    auto first = RunRule(*m_rule, part.document());
    EXPECT_EQ(first->getNumRuns(), 1);
    ASSERT_EQ(first->getNumResults(), 1);
    EXPECT_EQ(std::wstring(first->getResult(0)->getMessage()), Message(L"60", L"75"));

    ASSERT_EQ(SetLimit(50.0), 0);
    // The pointer is fetched once and read again after updateRule, so registration has to keep the
    // same parameter object.
    const CQelParameter<double>* limit = m_rule->GetDoubleItem(kLimitParameter);
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->m_values[0], 50.0) << "stored as given, whatever the unit codes";
    EXPECT_EQ(limit->m_operator, QelOp_AtLeast);
    // 60 is at least 50, so the part that failed before now passes.
    EXPECT_EQ(RunRule(*m_rule, part.document())->getNumResults(), 0);

    // A new registration puts the default of 75 back in place of the user's limit.
    m_rule->updateRule(0, 0);
    EXPECT_EQ(limit->m_values[0], 75.0);
    EXPECT_EQ(m_rule->m_name, CString(L"Partial Holes at the Part Boundary"));
}
} // namespace
