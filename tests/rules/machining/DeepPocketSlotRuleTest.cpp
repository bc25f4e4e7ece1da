// The deep pocket and slot rule on recognised parts: the cutter that fits the floor profile's
// corners (or the side fillets) against the feature's depth.
#include "MilledPart.h"
#include "MirelokRuleTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using nlohmann::json;

// The defaults 1 and 1 are the fillet kind the rule reads; the case that sets either of them to 2
// gets no finding. The parameter is a radius in metres, so 0.004 stands for a cutter of 8 mm.
json Fillet(double parameter, int geomType = 1, int angleType = 1)
{
    return {{"type", 9},
            {"faces", {"open.wall"}},
            {"geomType", geomType},
            {"angleType", angleType},
            {"parameters", {parameter}}};
}

// A pocket of the open part's floor with the profile and depth given.
json Pocket(json profile, double depth, const json& more = {})
{
    // Findings list the faces in this order, floor before wall, and the entity check of the depth
    // test relies on it.
    json record = Milled(7, {"open.floor", "open.wall"},
                         {{"bottomProfile", std::move(profile)}, {"maxDepth", depth}});
    // Without a third argument more is a json null, and update throws on a value that is not an
    // object. Keys given in more replace those set above.
    if (more.is_object())
        record.update(more);
    return record;
}

// Lengths are in metres: a corner radius of 0.005 fits a cutter of 10 mm, so a depth of 0.03 gives
// a ratio of 3.
const json kRounded5 = Profile({RectangleLoop(-0.04, -0.01, -0.02, 0.01, 0.025, 0.005)});
// The same rectangle with a corner radius of 0, which leaves no room for a round cutter.
const json kSharp = Profile({RectangleLoop(-0.04, -0.01, -0.02, 0.01, 0.025, 0.0)});

struct DepthCase
{
    const char* what;
    json feature;
    std::vector<std::wstring> messages; // one per finding; the rule adds one entry per feature
};

class DeepPocketSlotRuleTest : public MirelokRuleTest
{
};

// The ratio is the depth over twice the smallest radius found. An island arc of 0.002 inside
// corners of 0.005 gives 0.03 / 0.004 = 7.5; a side fillet of 0.004 gives 0.03 / 0.008 = 3.75. A
// radius of zero means that no cutter fits, and the feature then gets no finding however deep it
// is.
TEST_F(DeepPocketSlotRuleTest, JudgesDepthAgainstTheCutterThatFitsTheCorners)
{
    // The depth 0.030001 gives 3.0001, which the message shows as 3, so both numbers in the text
    // look equal although the ratio is over the limit.
    const std::wstring over = L"Tool length to diameter ratio 3 exceeds the limit 3";
    // An empty list means no finding, either because the ratio is within the limit or because no
    // usable radius was found. Features of volumeType 2 and the slot of endType 3 take their
    // radius from the side fillets, so the sharp profile does not keep them from being judged.
    const DepthCase cases[] = {
        {"ratio 3.0 at the limit passes", Pocket(kRounded5, 0.03), {}},
        {"ratio 3.0001 fails", Pocket(kRounded5, 0.030001), {over}},
        {"a sharp floor corner fits no cutter: not judged", Pocket(kSharp, 1.0), {}},
        {"no floor profile: not judged", Milled(7, {"open.floor"}, {{"maxDepth", 1.0}}), {}},
        {"island arcs count, the island's sharp corners do not",
         Pocket(Profile({RectangleLoop(-0.04, -0.01, -0.02, 0.01, 0.025, 0.005),
                         RectangleLoop(-0.035, -0.005, -0.025, 0.005, 0.025, 0.0, false)}),
                0.03),
         {}},
        {"a rounded island narrows the cutter",
         Pocket(Profile({RectangleLoop(-0.04, -0.01, -0.02, 0.01, 0.025, 0.005),
                         RectangleLoop(-0.035, -0.005, -0.025, 0.005, 0.025, 0.002, false)}),
                0.03),
         {L"Tool length to diameter ratio 7.5 exceeds the limit 3"}},
        {"material volume: corners of the other sense, side fillet 4 mm",
         Pocket(kSharp, 0.03, {{"volumeType", 2}, {"sideFillets", {Fillet(0.004)}}}),
         {L"Tool length to diameter ratio 3.75 exceeds the limit 3"}},
        {"a negative fillet parameter counts by its size",
         Pocket(kSharp, 0.03, {{"volumeType", 2}, {"sideFillets", {Fillet(-0.004)}}}),
         {L"Tool length to diameter ratio 3.75 exceeds the limit 3"}},
        {"a zero fillet fits no cutter",
         Pocket(kSharp, 0.03, {{"volumeType", 2}, {"sideFillets", {Fillet(0.0)}}}),
         {}},
        {"fillets of other kinds are not read",
         Pocket(kSharp, 0.03,
                {{"volumeType", 2}, {"sideFillets", {Fillet(0.004, 2), Fillet(0.004, 1, 2)}}}),
         {}},
        {"no radius and no fillet passes", Pocket(kSharp, 5.0, {{"volumeType", 2}}), {}},
        {"through slot: its loops give no radius, its fillets do",
         Milled(6, {"open.floor", "open.wall"},
                {{"bottomProfile", kSharp},
                 {"maxDepth", 0.03},
                 {"endType", 3},
                 {"sideFillets", {Fillet(0.004)}}}),
         {L"Tool length to diameter ratio 3.75 exceeds the limit 3"}},
    };
    const RegisteredRule rule = Register(QEL_MILL_DEEP_POCKET_SLOT);
    for (const DepthCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const MilledPart part(std::vector<json>{c.feature});
        const auto results = rule.Run(*part.document());
        // A feature that is not judged still counts as one run, so this holds for each case, with
        // or without a radius.
        EXPECT_EQ(results->getNumRuns(), 1);
        EXPECT_EQ(Messages(*results), c.messages);
        // The guard keeps getResult from being called without a finding. The cases that expect a
        // finding all list both faces.
        if (results->getNumResults() == 1)
        {
            EXPECT_EQ(EntitiesOf(*results->getResult(0)),
                      (std::vector{part.Face("open.floor"), part.Face("open.wall")}));
        }
    }
}

// A slot's corner is judged only where both bottom faces along it are faces the slot made; a
// coedge without a bottom face ends the scan of its loop.
TEST_F(DeepPocketSlotRuleTest, SlotCornersNeedTheirBottomFaces)
{
    // Both switches act on the same sharp slot with a 4 mm side fillet. If its floor corner
    // counts, no cutter fits and there is no finding; if it does not, the fillet gives 0.03 /
    // 0.008 = 3.75.
    auto sharpSlot = [](bool faces, bool shell)
    {
        // A copy, since the coedges are changed below and kSharp is shared by the tests.
        json profile = kSharp;
        if (faces)
            for (json& coedge : profile["loops"][0]["coedges"])
                coedge["face"] = "open.floor";
        json record = Milled(
            6, {"open.floor"},
            {{"bottomProfile", profile}, {"maxDepth", 0.03}, {"sideFillets", {Fillet(0.004)}}});
        if (shell)
            record["shellFaces"] = {"open.floor"};
        return record;
    };
    const RegisteredRule rule = Register(QEL_MILL_DEEP_POCKET_SLOT);
    const std::wstring fails = L"Tool length to diameter ratio 3.75 exceeds the limit 3";
    // The corner counts only with both flags set; clearing either one turns the result from no
    // finding into a failure.
    struct
    {
        const char* what;
        bool faces, shell;
        std::vector<std::wstring> messages;
    } cases[] = {{"sharp between shell faces: not judged", true, true, {}},
                 {"faces not of the shell: no corner, the fillets decide", true, false, {fails}},
                 {"no bottom faces: the scan ends, the fillets decide", false, true, {fails}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const MilledPart part(std::vector<json>{sharpSlot(c.faces, c.shell)});
        EXPECT_EQ(Messages(*rule.Run(*part.document())), c.messages);
    }
}

TEST_F(DeepPocketSlotRuleTest, ExaminesMilledTypesInOrderAndTakesTheUsersLimit)
{
    // The ratios are 0.02 / 0.01 = 2, 0.04 / 0.01 = 4 and 0.01 / 0.01 = 1, so under the limit of 3
    // just the type 28 feature fails. Type 4 stands last here but is reported before type 28, so
    // the findings do not follow the order of the records.
    const MilledPart part(
        {Pocket(kRounded5, 0.02), Milled(8, {"open.floor"}),
         Milled(28, {"covered.floor"}, {{"bottomProfile", kRounded5}, {"maxDepth", 0.04}}),
         Milled(4, {"open.wall"}, {{"bottomProfile", kRounded5}, {"maxDepth", 0.01}})});
    const RegisteredRule rule = Register(QEL_MILL_DEEP_POCKET_SLOT);
    auto results = rule.Run(*part.document());
    EXPECT_EQ(results->getNumRuns(), 3) << "type 8 is not examined";
    EXPECT_EQ(Messages(*results),
              std::vector<std::wstring>{L"Tool length to diameter ratio 4 exceeds the limit 3"});

    // A limit of 0 fails every judged feature; the findings follow the types 7, 4, 28.
    EXPECT_EQ(rule.SetLimits({0.0}, 0, 0), 0);
    results = rule.Run(*part.document());
    // An ASSERT, since the indexes below need three results. The first faces differ and so tell
    // the features apart.
    ASSERT_EQ(results->getNumResults(), 3);
    EXPECT_EQ(EntitiesOf(*results->getResult(0)).front(), part.Face("open.floor"));
    EXPECT_EQ(EntitiesOf(*results->getResult(1)).front(), part.Face("open.wall"));
    EXPECT_EQ(EntitiesOf(*results->getResult(2)).front(), part.Face("covered.floor"));
}
} // namespace
