// The hole entry and exit rule on recognised parts: planar faces a hole starts or ends on
// must be square to its axis or lie along it.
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
// Entry and exit share this text, so a case tells them apart only by the support faces it sets up.
const wchar_t* const kMessage = L"Hole entry or exit face is not perpendicular to the hole axis";

class HoleEntryExitRuleTest : public MirelokRuleTest
{
protected:
    void SetUp() override
    {
        // Stops here if the base SetUp failed fatally, since the next line dereferences s_mirelok.
        ASSERT_NO_FATAL_FAILURE(MirelokRuleTest::SetUp());
        m_rule = RegisterRule(*s_mirelok, QEL_HOLE_ENTRY_EXIT);
        ASSERT_TRUE(m_rule);
    }

    std::unique_ptr<CQelRule> m_rule;
};

// Support faces: the hole enters through the first list and leaves through the second.
json Ends(const json& entry, const json& exit)
{
    // The key numbers run against the order of the arguments: list 2 is the entry and list 1 the
    // exit. Swapping them would still build a valid record, with the ends exchanged.
    return {{"supportEndFaces2", entry}, {"supportEndFaces1", exit}};
}

struct EntryExitCase
{
    const char* what;
    std::vector<json> features;
    // Runs counted by the rule. Zero without a finding covers both a hole that is not examined and
    // a chain or counterbore that passes, since these add a run only when they fail.
    int entries;
    std::vector<std::string> findingFaces; // of the one finding; empty without a finding
};

// A planar face passes when its normal is parallel to the axis or at a right angle to it, and
// curved faces are not judged. One failing face at either end is enough for the finding, and a
// hole gets one finding at most.
TEST_F(HoleEntryExitRuleTest, JudgesThePlanarFacesAHoleStartsAndEndsOn)
{
    const json square = Ends({"top"}, {"bottom"});
    // The tilted face comes second, so the rule has to look past the good face in front of it.
    const json tiltedExit = Ends({"top"}, {"bottom", "tilted"});
    const json tiltedEntry = Ends({"tilted"}, {"bottom"});
    // The axis (0.1736, 0, 0.9848) is the sine and cosine of 10 degrees, so it is square to the
    // tilted face. A chain is judged by its own axis: with that axis it passes, although its
    // member's axis (0, 0, -1) would fail. Findings name the wall of the member that was judged,
    // so the chain over wall and wall2 reports just wall2. A simple hole is decided by its first
    // member that is not too wide.
    const EntryExitCase cases[] = {
        {"square into and out of flat faces", {SingleHole({"wall"}, 0.01, square)}, 1, {}},
        {"leaving through a face tilted by 10 degrees",
         {SingleHole({"wall"}, 0.01, tiltedExit)},
         1,
         {"wall"}},
        {"entering through a tilted face", {SingleHole({"wall"}, 0.01, tiltedEntry)}, 1, {"wall"}},
        {"a face along the axis", {SingleHole({"wall"}, 0.01, Ends({"side"}, {"bottom"}))}, 1, {}},
        {"curved faces only",
         {SingleHole({"wall"}, 0.01, Ends({"wall2", "cone"}, {"wall2"}))},
         1,
         {}},
        {"no support faces", {SingleHole({"wall"}, 0.01)}, 1, {}},
        {"judged against its own axis",
         {SingleHole({"wall"}, 0.01,
                     With(Ends({"tilted"}, json::array()),
                          {{"axis", {0.17364817766693, 0, 0.98480775301221}}}))},
         1,
         {}},
        {"wider than the maximum drill", {SingleHole({"wall"}, 0.05, tiltedExit)}, 0, {}},
        {"chain of one member leaving tilted",
         {HoleChain(2, {"wall", "wall2"}, {SingleHole({"wall2"}, 0.006, tiltedExit)})},
         1,
         {"wall2"}},
        {"chain of one member judged against the chain's axis",
         {HoleChain(2, {"wall"},
                    {SingleHole({"wall"}, 0.006,
                                With(Ends({"tilted"}, json::array()), {{"axis", {0, 0, -1}}}))},
                    {{"axis", {0.17364817766693, 0, 0.98480775301221}}})},
         0,
         {}},
        {"passing counterbore adds nothing",
         {CounterBore({"wall"}, {{"members", json::array({SingleHole({"wall"}, 0.01, square)})}})},
         0,
         {}},
        {"failing counterbore",
         {CounterBore({"wall"},
                      {{"members", json::array({SingleHole({"wall"}, 0.01, tiltedExit)})}})},
         1,
         {"wall"}},
        {"failing countersunk",
         {CounterSunk({"wall"},
                      {{"members", json::array({SingleHole({"wall"}, 0.01, tiltedExit)})}})},
         1,
         {"wall"}},
        {"chain of kind 10 of one member",
         {HoleChain(10, {"wall"}, {SingleHole({"wall"}, 0.01, tiltedExit)})},
         1,
         {"wall"}},
        {"chain of kind 16 is not judged",
         {HoleChain(16, {"wall"}, {SingleHole({"wall"}, 0.01, tiltedExit)})},
         0,
         {}},
        {"simple hole judged on its first member",
         {SimpleHole({"wall"}, 0.01,
                     {{"members", json::array({SingleHole({"wall"}, 0.01, tiltedExit),
                                               SingleHole({"wall2"}, 0.01, square)})}})},
         1,
         {"wall"}},
        {"simple hole skips a member too wide",
         {SimpleHole({"wall"}, 0.01,
                     {{"members", json::array({SingleHole({"wall"}, 0.05, square),
                                               SingleHole({"wall2"}, 0.01, tiltedExit)})}})},
         1,
         {"wall2"}},
        {"simple hole whose only member is too wide", {SimpleHole({"wall"}, 0.05)}, 0, {}},
        {"passing taper hole",
         {TaperHole({"wall"}, 0.01,
                    {{"members", json::array({SingleHole({"wall"}, 0.01, square)})}})},
         1,
         {}},
        {"failing taper hole",
         {TaperHole({"wall"}, 0.01,
                    {{"members", json::array({SingleHole({"wall"}, 0.01, tiltedExit)})}})},
         1,
         {"wall"}},
    };
    for (const EntryExitCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const HoleTestPart part(c.features);
        const auto results = RunRule(*m_rule, part.document());
        EXPECT_EQ(results->getNumRuns(), c.entries);
        // No case expects more than one finding, and the ASSERT protects the access to result 0
        // below.
        ASSERT_EQ(results->getNumResults(), c.findingFaces.empty() ? 0 : 1);
        if (c.findingFaces.empty())
            continue;
        const QELResult& finding = *results->getResult(0);
        EXPECT_EQ(std::wstring(finding.getMessage()), kMessage);
        // Checked before the loop, which indexes the entities by the expected count.
        ASSERT_EQ(finding.getNumEntities(), static_cast<int>(c.findingFaces.size()));
        for (std::size_t i = 0; i < c.findingFaces.size(); ++i)
            EXPECT_EQ(finding.getEntity(static_cast<int>(i)), part.Face(c.findingFaces[i]));
    }
}

// Holes of one walk that share an end face are each judged against their own axis, whichever
// of them comes first.
TEST_F(HoleEntryExitRuleTest, HolesSharingAFaceAreJudgedByTheirOwnAxes)
{
    // This axis is parallel to the normal of the tilted face, so the hole passes. The empty exit
    // list is written json::array(), because plain braces would make a json null.
    const json alongTilted =
        With(Ends({"tilted"}, json::array()), {{"axis", {0.17364817766693, 0, 0.98480775301221}}});
    // The same face seen from a vertical axis is 10 degrees off square, so this hole fails.
    const json downward = With(Ends({"tilted"}, json::array()), {{"axis", {0, 0, -1}}});
    // Both orders hold the same two holes, and the failing one is on wall2 each time, so the same
    // checks serve both.
    const struct
    {
        const char* what;
        std::vector<json> features;
    } cases[] = {
        {"square hole first",
         {SingleHole({"wall"}, 0.01, alongTilted), SingleHole({"wall2"}, 0.01, downward)}},
        {"tilted hole first",
         {SingleHole({"wall2"}, 0.01, downward), SingleHole({"wall"}, 0.01, alongTilted)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const HoleTestPart part(c.features);
        const auto results = RunRule(*m_rule, part.document());
        EXPECT_EQ(results->getNumRuns(), 2);
        // If the verdict on a face were kept for the next hole, the first order would give no
        // finding and the second order two.
        ASSERT_EQ(results->getNumResults(), 1);
        EXPECT_EQ(results->getResult(0)->getEntity(0), part.Face("wall2"));
    }
}

// A chain or taper hole of another member count than one is passed over; the ones after it
// are still judged.
TEST_F(HoleEntryExitRuleTest, AChainOfTwoMembersDoesNotEndTheWalk)
{
    const json tilted = Ends({"top"}, {"tilted"});
    // The members of the first chain have no support faces, so it shows only that the walk goes
    // on. The first taper hole has a tilted exit on its first member and would add a finding on
    // wall if it were judged.
    const HoleTestPart part({
        HoleChain(2, {"wall"}, {SingleHole({"wall"}, 0.01), SingleHole({"wall2"}, 0.006)}),
        HoleChain(2, {"wall2"}, {SingleHole({"wall2"}, 0.006, tilted)}),
        TaperHole({"wall"}, 0.01,
                  {{"members", json::array({SingleHole({"wall"}, 0.01, tilted),
                                            SingleHole({"wall2"}, 0.006)})}}),
        TaperHole({"cone"}, 0.01, {{"members", json::array({SingleHole({"cone"}, 0.01, tilted)})}}),
    });
    const auto results = RunRule(*m_rule, part.document());
    // The runs come from the second chain and the second taper hole, each with one member and a
    // tilted exit.
    EXPECT_EQ(results->getNumRuns(), 2);
    ASSERT_EQ(results->getNumResults(), 2);
    // The faces differ between the two failing holes, so the order is checked as well: the chain
    // is reported before the taper hole.
    EXPECT_EQ(results->getResult(0)->getEntity(0), part.Face("wall2"));
    EXPECT_EQ(results->getResult(1)->getEntity(0), part.Face("cone"));
}
} // namespace
