// The flat hole bottom rule on recognised parts: each hole kind's test of its bottom.
#include "HoleRecords.h"
#include "HoleTestPart.h"
#include "MirelokRuleTest.h"
#include "RuleUnderTest.h"

#include <QELResult.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979;
// The text is the same for each hole kind; the faces of a finding tell which hole it belongs to.
const wchar_t* const kMessage = L"Hole ends with a flat bottom";

class HoleBottomRuleTest : public MirelokRuleTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function. The macro ends this
        // one too, so that s_mirelok is not used after a failed start.
        ASSERT_NO_FATAL_FAILURE(MirelokRuleTest::SetUp());
        m_rule = RegisterRule(*s_mirelok, QEL_HOLE_BOTTOM);
        ASSERT_TRUE(m_rule);
    }

    // One rule serves all cases of a test, and each case runs it on a part of its own.
    std::unique_ptr<CQelRule> m_rule;
};

struct BottomCase
{
    const char* what;
    std::vector<json> features;
    // The number of runs the rule counts. It separates a hole that was judged and passed (1
    // without faces) from one that was passed over (0 without faces).
    int entries;
    std::vector<std::string> findingFaces; // of the one finding; empty without a finding
};

TEST_F(HoleBottomRuleTest, JudgesEachHoleKindByItsOwnBottom)
{
    // The bottom angle alone does not make a finding: with a face in endFaces2 the simple hole
    // goes through and passes even at a straight angle.
    const json blind = {{"endFaces2", json::array()}};
    const json through = {{"endFaces2", {"bottom"}}};
    const double closes = std::atan(0.005 / 0.02); // a 10 mm cone closes 20 mm down
    // A taper hole is judged only if this point lies in the body's box, so the taper cases need it
    // to be examined at all.
    const json axisInBox = {{"axis", {0, 0, -0.01}}};
    // Simple holes are flat at an angle of pi, and 3.1415935, off by less than 1e-6, still counts.
    // Counterbore, counterdrill and countersunk holes are flat at a bottom depth of 0, while
    // 0.0000011 already counts as a point. A chain is decided by its last member and adds a run
    // only when it fails. A taper hole is flat if its cone closes below its depth: a 5 mm radius
    // at atan(0.005 / 0.021) closes at 21 mm, 1 mm past the 20 mm depth.
    const BottomCase cases[] = {
        {"blind simple hole with a straight bottom angle",
         {SimpleHole({"wall"}, 0.01, With(blind, {{"bottomAngle", 3.14159265}}))},
         1,
         {"wall"}},
        {"blind simple hole with a straight angle within the tolerance",
         {SimpleHole({"wall"}, 0.01, With(blind, {{"bottomAngle", 3.1415935}}))},
         1,
         {"wall"}},
        {"blind simple hole with a drill's point",
         {SimpleHole({"wall"}, 0.01, With(blind, {{"bottomAngle", 2.06}}))},
         1,
         {}},
        {"blind simple hole of a standard drill", {SimpleHole({"wall"}, 0.01, blind)}, 1, {}},
        {"through simple hole",
         {SimpleHole({"wall"}, 0.01, With(through, {{"bottomAngle", kPi}}))},
         1,
         {}},
        {"simple hole wider than the maximum drill",
         {SimpleHole({"wall"}, 0.05, {{"bottomAngle", kPi}})},
         0,
         {}},
        {"counterbore without bottom depth",
         {CounterBore({"wall", "floor"}, {{"bottomDepth", 0}})},
         1,
         {"wall", "floor"}},
        {"counterbore with a bottom just deeper than the tolerance",
         {CounterBore({"wall"}, {{"bottomDepth", 0.0000011}})},
         1,
         {}},
        {"counterbore with a drill's point", {CounterBore({"wall"})}, 1, {}},
        {"counterbore of chain type 3",
         {CounterBore({"wall"}, {{"bottomDepth", 0}, {"chainType", 3}})},
         0,
         {}},
        {"counterbore of chain type 7",
         {CounterBore({"wall"}, {{"bottomDepth", 0}, {"chainType", 7}})},
         0,
         {}},
        {"counterbore wider than the maximum drill",
         {CounterBore({"wall"}, {{"bottomDepth", 0}, {"holeDiameter", 0.05}})},
         0,
         {}},
        {"counterdrill without bottom depth",
         {CounterDrill({"wall"}, {{"bottomDepth", 0}})},
         1,
         {"wall"}},
        {"countersunk without bottom depth",
         {CounterSunk({"wall"}, {{"bottomDepth", 0}})},
         1,
         {"wall"}},
        {"chain ending in a planar floor",
         {HoleChain(2, {"wall", "wall2"},
                    {SingleHole({"wall"}, 0.01),
                     SingleHole({"wall2"}, 0.006, {{"endFaces1", {"cone", "floor"}}})})},
         1,
         {"wall2"}},
        {"chain ending in a cone",
         {HoleChain(2, {"wall"}, {SingleHole({"wall"}, 0.01, {{"endFaces1", {"cone"}}})})},
         0,
         {}},
        {"chain of type 4 ending in a floor",
         {HoleChain(2, {"wall"}, {SingleHole({"wall"}, 0.01, {{"endFaces1", {"floor"}}})},
                    {{"chainType", 4}})},
         0,
         {}},
        {"chain whose last member is too wide",
         {HoleChain(
             2, {"wall"},
             {SingleHole({"wall"}, 0.01, {{"endFaces1", {"floor"}}, {"radiusAtExtent2", 0.03}})})},
         0,
         {}},
        {"chain whose last member is no single hole",
         {HoleChain(2, {"wall"},
                    {SingleHole({"wall"}, 0.01, {{"endFaces1", {"floor"}}}), nullptr})},
         0,
         {}},
        {"empty chain, then a chain ending in a floor",
         {HoleChain(2, {"wall"}, {}),
          HoleChain(2, {"wall2"}, {SingleHole({"wall2"}, 0.006, {{"endFaces1", {"floor"}}})})},
         1,
         {"wall2"}},
        {"taper hole closing at its depth",
         {TaperHole({"wall"}, 0.01, With(axisInBox, {{"bottomDepth", 0}, {"taperAngle", closes}}))},
         1,
         {}},
        {"taper hole that would close 1 mm deeper",
         {TaperHole(
             {"wall"}, 0.01,
             With(axisInBox, {{"bottomDepth", 0}, {"taperAngle", std::atan(0.005 / 0.021)}}))},
         1,
         {"wall"}},
        {"taper hole with a bottom depth",
         {TaperHole({"wall"}, 0.01,
                    With(axisInBox, {{"bottomDepth", 0.001}, {"taperAngle", 0.1}}))},
         1,
         {}},
        {"taper hole without taper",
         {TaperHole({"wall"}, 0.01, With(axisInBox, {{"bottomDepth", 0}, {"taperAngle", 0}}))},
         0,
         {}},
        {"single holes", {SingleHole({"wall"}, 0.01, {{"endFaces1", {"floor"}}})}, 0, {}},
    };
    for (const BottomCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const HoleTestPart part(c.features);
        const auto results = RunRule(*m_rule, part.document());
        EXPECT_EQ(results->getNumRuns(), c.entries);
        // An ASSERT, because the lines after it read result 0. The entity count is asserted for
        // the same reason, before the loop that indexes by it.
        ASSERT_EQ(results->getNumResults(), c.findingFaces.empty() ? 0 : 1);
        if (c.findingFaces.empty())
            continue;
        const QELResult& finding = *results->getResult(0);
        EXPECT_EQ(std::wstring(finding.getMessage()), kMessage);
        ASSERT_EQ(finding.getNumEntities(), static_cast<int>(c.findingFaces.size()));
        // The faces must come in the order in which the case lists them, not just as the same set.
        for (std::size_t i = 0; i < c.findingFaces.size(); ++i)
            EXPECT_EQ(finding.getEntity(static_cast<int>(i)), part.Face(c.findingFaces[i]));
    }
}

// Only taper holes whose axis, read as a point, lies in the box of the first taper hole's
// body are judged; one that does not is passed over and the holes after it are still judged.
// When the first taper hole is not examined, no box is taken and no taper hole is judged.
TEST_F(HoleBottomRuleTest, TaperHolesAreJudgedWithinTheBoxOfTheFirstOnesBody)
{
    // At 0.1 rad a 10 mm cone would close about 50 mm down, well past its depth, so a hole with
    // these values fails whenever it is judged. That is why entries and findings are equal in both
    // cases.
    const json flat = {{"bottomDepth", 0}, {"taperAngle", 0.1}};
    // The point at z = -1 lies a metre away and drops out, which leaves the first and third hole.
    // In the second case the narrow hole would fail on its own, but the 50 mm hole before it is
    // too wide to be examined.
    const struct
    {
        const char* what;
        std::vector<json> features;
        int entries;
        int findings;
    } cases[] = {
        {"axes inside and outside the box",
         {TaperHole({"wall"}, 0.01, With(flat, {{"axis", {0, 0, -0.01}}})),
          TaperHole({"wall"}, 0.01, With(flat, {{"axis", {0, 0, -1}}})),
          TaperHole({"wall2"}, 0.006, With(flat, {{"axis", {0, 0, -0.02}}}))},
         2,
         2},
        {"first taper hole too wide",
         {TaperHole({"wall"}, 0.05, With(flat, {{"axis", {0, 0, -0.01}}})),
          TaperHole({"wall2"}, 0.006, With(flat, {{"axis", {0, 0, -0.02}}}))},
         0,
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const HoleTestPart part(c.features);
        const auto results = RunRule(*m_rule, part.document());
        EXPECT_EQ(results->getNumRuns(), c.entries);
        EXPECT_EQ(results->getNumResults(), c.findings);
    }
}

TEST_F(HoleBottomRuleTest, HasNoLimitAndItsNameAndPage)
{
    EXPECT_EQ(m_rule->m_name, CString(L"Flat Bottom Holes"));
    EXPECT_EQ(m_rule->m_paramArray.GetSize(), 0);
    // Only the end of the path is compared, as the folder before it is not fixed by the test.
    EXPECT_TRUE(
        std::wstring(m_rule->GetDescriptionPath()).ends_with(L"/qelvane/holebottomrule.html"));
    // setRule takes an array of rule pointers, so a local variable serves as an array of one;
    // m_rule keeps the ownership.
    CQelRule* pointer = m_rule.get();
    double value = 1.0;
    // A value handed to a rule without parameters is accepted with 0 and ignored: the parameter
    // array stays empty.
    EXPECT_EQ(s_mirelok->setRule(&pointer, 1, &value, 0, 0), 0);
    EXPECT_EQ(m_rule->m_paramArray.GetSize(), 0);
}
} // namespace
