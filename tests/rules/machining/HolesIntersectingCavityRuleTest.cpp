// The holes-crossing-a-cavity rule on recognised parts: the cavities' swept volumes against
// the holes' axes, which cavities are tried, the holes left out, and what a finding holds.
#include "CavityPart.h"
#include "MirelokRuleTest.h"

#include <vortell/HostDiagnostics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;

const wchar_t* const kMessage = L"Hole axis passes through an existing cavity";
const std::vector<std::string> kPocketFaces = {"p.floor", "p.wx0", "p.wx1", "p.wy0", "p.wy1"};

json With(json record, const json& more)
{
    if (more.is_object())
        record.update(more);
    return record;
}

// The pocket x 0..20 mm with its top profile.
json Pocket(const json& more = {})
{
    return With({{"type", 7},
                 {"id", "p"},
                 {"faces", kPocketFaces},
                 {"axis", {0, 0, -1}},
                 {"maxDepth", 0.015},
                 {"topProfile", TopProfile(0, -10, 20, 10)}},
                more);
}

// The pocket x 40..60 mm with its top profile and the draft.
json DraftedPocket(double draft)
{
    return {{"type", 4},
            {"id", "q"},
            {"faces", {"q.floor"}},
            {"axis", {0, 0, -1}},
            {"maxDepth", 0.015},
            {"draftAngle", draft},
            {"topProfile", TopProfile(40, -10, 60, 10)}};
}

// The pocket x 70..90 mm known only by its floor.
json FloorPocket(const json& more = {})
{
    return With({{"type", 28},
                 {"id", "r"},
                 {"faces", {"r.floor"}},
                 {"axis", {0, 0, -1}},
                 {"maxDepth", 0.015},
                 {"endFaces", {"r.floor"}}},
                more);
}

// A single hole of radius 2 mm from `start` to `end` (mm).
json Hole(std::vector<std::string> faces, json start, json end, const json& more = {})
{
    const std::vector<double> a = start, b = end;
    return With({{"type", 1},
                 {"faces", faces},
                 {"axis", {b[0] - a[0], b[1] - a[1], b[2] - a[2]}},
                 {"radius", 0.002},
                 {"depth", 0.01},
                 {"start", start},
                 {"end", end}},
                more);
}

// The horizontal hole through both walls of the pocket, along x at y 0, z 30 mm.
json CrossingHole(const json& more = {})
{
    return Hole({"cross.a", "cross.b"}, At(-10, 0, 30), At(30, 0, 30), more);
}

// A chain of the type whose one member is the hole through the walls.
json CrossingChain(int type, const json& more = {})
{
    return With({{"type", type},
                 {"faces", {"cross.a", "cross.b"}},
                 {"axis", {1, 0, 0}},
                 {"members", {CrossingHole()}}},
                more);
}

// The hole "far.hole" whose records put its axis from `start` to `end` (mm).
json FarHole(json start, json end, const json& more = {})
{
    return Hole({"far.hole"}, start, end, more);
}

std::vector<std::string> Joined(std::vector<std::string> hole, std::vector<std::string> cavity)
{
    hole.insert(hole.end(), cavity.begin(), cavity.end());
    return hole;
}

struct CrossingCase
{
    const char* what;
    std::vector<json> features;
    std::vector<std::vector<std::string>> findings; // the faces of each finding
};

class HolesIntersectingCavityRuleTest : public MirelokRuleTest
{
protected:
    void Expect(const std::vector<CrossingCase>& cases) const
    {
        for (const CrossingCase& c : cases)
        {
            SCOPED_TRACE(c.what);
            const CavityPart part(c.features);
            const RegisteredRule rule = Register(QEL_HOLE_INTERSECTING);
            const auto results = rule.Run(*part.document());
            // Passing holes leave no entry.
            EXPECT_EQ(results->getNumRuns(), static_cast<int>(c.findings.size()));
            ASSERT_EQ(results->getNumResults(), static_cast<int>(c.findings.size()));
            for (std::size_t i = 0; i < c.findings.size(); ++i)
            {
                const QELResult& finding = *results->getResult(static_cast<int>(i));
                std::vector<QELEntityId> faces;
                for (const std::string& face : c.findings[i])
                    faces.push_back(part.Face(face));
                EXPECT_EQ(EntitiesOf(finding), faces);
                EXPECT_STREQ(finding.getMessage(), kMessage);
            }
        }
    }
};

TEST_F(HolesIntersectingCavityRuleTest, ReportsHolesWhoseAxisRunsThroughThePocket)
{
    const json through = {
        {"type", 14},         {"faces", {"through.hole"}},
        {"axis", {0, 0, -1}}, {"holeDiameter", 0.004},
        {"depth", 0.03},      {"members", {Hole({"through.hole"}, At(15, 5, 40), At(15, 5, 10))}}};
    Expect({
        {"a hole through both walls",
         {Pocket(), CrossingHole()},
         {Joined({"cross.a", "cross.b"}, kPocketFaces)}},
        {"a simple hole drilled from the top through the pocket and its floor",
         {Pocket(), through},
         {Joined({"through.hole"}, kPocketFaces)}},
        {"a hole drilled down from the pocket's floor",
         {Pocket(), Hole({"floor.hole"}, At(10, 0, 25), At(10, 0, 10))},
         {}},
        {"a hole in the wall touching the pocket's corner",
         {Pocket(), Hole({"touch.hole"}, At(-2, -10, 40), At(-2, -10, 20))},
         {}},
        {"a part without holes", {Pocket()}, {}},
        {"holes and no cavity", {CrossingHole(), CrossingChain(2)}, {}},
    });
}

// Cavities the kernel relates to the hole are tried whatever touches; others only when a
// face of theirs touches the hole.
TEST_F(HolesIntersectingCavityRuleTest, TriesRelatedCavitiesAndTouchingOnes)
{
    const json down = At(10, 0, 45), floor = At(10, 0, 20);
    const std::vector<std::string> farPocket = Joined({"far.hole"}, kPocketFaces);
    Expect({
        {"an axis through the pocket from a hole touching none of its faces",
         {Pocket(), FarHole(down, floor)},
         {}},
        {"the same hole meeting the pocket",
         {Pocket(), FarHole(down, floor, {{"interacting", {"p"}}})},
         {farPocket}},
        {"the same hole part of the pocket",
         {Pocket(), FarHole(down, floor, {{"parents", {"p"}}})},
         {farPocket}},
        {"a related milled feature of type 8 is no cavity",
         {Pocket({{"type", 8}}), FarHole(down, floor, {{"interacting", {"p"}}})},
         {}},
    });
}

// The axis segment loses 1 mm at each end: 0.5 mm into the pocket's top is not enough.
TEST_F(HolesIntersectingCavityRuleTest, PullsTheAxisInAtBothEnds)
{
    const json related = {{"interacting", {"p"}}};
    const json shortChain = {{"type", 2},
                             {"id", "c"},
                             {"faces", {"far.hole"}},
                             {"axis", {0, 0, -1}},
                             {"interacting", {"p"}},
                             {"members",
                              {Hole({"far.hole"}, At(10, 0, 60), At(10, 0, 50)),
                               Hole({"far.hole"}, At(10, 0, 50), At(10, 0, 39.5))}}};
    json longChain = shortChain;
    longChain["members"][1]["end"] = At(10, 0, 38.5);
    const std::vector<std::string> farPocket = Joined({"far.hole"}, kPocketFaces);
    Expect({
        {"a hole ending 0.5 mm into the pocket",
         {Pocket(), FarHole(At(10, 0, 60), At(10, 0, 39.5), related)},
         {}},
        {"a hole ending 1.5 mm into it",
         {Pocket(), FarHole(At(10, 0, 60), At(10, 0, 38.5), related)},
         {farPocket}},
        {"a hole starting 0.5 mm above the pocket's floor",
         {Pocket(), FarHole(At(10, 0, 25.5), At(10, 0, 10), related)},
         {}},
        {"a chain ending 0.5 mm into the pocket", {Pocket(), shortChain}, {}},
        {"a chain ending 1.5 mm into it", {Pocket(), longChain}, {farPocket}},
        // The part lists no cavity of its own: the related one is still tried.
        {"a chain ending 1.5 mm into a pocket held by another chain",
         {{{"type", 2}, {"faces", json::array()}, {"axis", {0, 0, -1}}, {"members", {Pocket()}}},
          longChain},
         {farPocket}},
    });
}

// The pocket x 40..60 mm widens by 3 mm at its floor with a draft of atan 0.2: a hole 1.5 mm
// outside its top profile meets the drafted wall 7.5 mm down.
TEST_F(HolesIntersectingCavityRuleTest, SweepsTheCavityWithItsDraft)
{
    const json hole = FarHole(At(38.5, 0, 40), At(38.5, 0, 20), {{"interacting", {"q"}}});
    const double draft = std::atan(0.2);
    Expect({
        {"widening towards the floor", {DraftedPocket(draft), hole}, {{"far.hole", "q.floor"}}},
        {"straight walls", {DraftedPocket(0.0), hole}, {}},
        {"narrowing towards the floor", {DraftedPocket(-draft), hole}, {}},
    });
}

// Without a top profile the cavity is its floor's outline swept back up by its depth.
TEST_F(HolesIntersectingCavityRuleTest, SweepsTheFloorOfACavityWithoutTopProfile)
{
    const json across = {{"interacting", {"r"}}};
    Expect({
        {"a hole across the pocket above its floor",
         {FloorPocket(), FarHole(At(80, -20, 30), At(80, 20, 30), across)},
         {{"far.hole", "r.floor"}}},
        {"a hole across above the pocket's top",
         {FloorPocket(), FarHole(At(80, -20, 41), At(80, 20, 41), across)},
         {}},
        {"a cavity closed by two faces is passed over",
         {FloorPocket({{"endFaces", {"r.floor", "q.floor"}}}),
          FarHole(At(80, -20, 30), At(80, 20, 30), across)},
         {}},
    });
}

// One hole through all three pockets: one finding, with the first cavity tried that it
// crosses: parents, then interacting features, then touching cavities.
TEST_F(HolesIntersectingCavityRuleTest, StopsAtTheFirstCavityCrossed)
{
    const std::vector<json> pockets = {Pocket(), DraftedPocket(0.0), FloorPocket()};
    const auto with = [&](const json& hole)
    {
        std::vector<json> features = pockets;
        features.push_back(hole);
        return features;
    };
    const json start = At(-10, 0, 30), end = At(100, 0, 30);
    Expect({
        {"interacting r then p",
         with(FarHole(start, end, {{"interacting", {"r", "p"}}})),
         {{"far.hole", "r.floor"}}},
        {"parent q before interacting r",
         with(FarHole(start, end, {{"parents", {"q"}}, {"interacting", {"r"}}})),
         {{"far.hole", "q.floor"}}},
        {"a related cavity missed, then the touching pocket",
         with(CrossingHole({{"interacting", {"r"}}, {"end", At(60, 0, 30)}})),
         {Joined({"cross.a", "cross.b"}, kPocketFaces)}},
    });
}

// Holes wider than the maximum drill size (45 mm) are left out, each kind measured by its
// own diameter; chains of type 2 by their single-hole members only.
TEST_F(HolesIntersectingCavityRuleTest, LeavesOutHolesTooWideToDrill)
{
    const std::vector<std::string> crossing = Joined({"cross.a", "cross.b"}, kPocketFaces);
    const json wideMember = With(CrossingHole(), {{"radiusAtExtent2", 0.025}});
    const json otherMember = {{"type", 14}, {"holeDiameter", 0.05}, {"depth", 0.04}};
    const json bore = {
        {"holeDiameter", 0.004}, {"boreDiameter", 0.01}, {"depth", 0.04}, {"boreDepth", 0.005}};
    Expect({
        {"a hole 50 mm wide at its first end",
         {Pocket(), CrossingHole({{"radiusAtExtent1", 0.025}})},
         {}},
        {"a hole 50 mm wide at its second end",
         {Pocket(), CrossingHole({{"radiusAtExtent2", 0.025}})},
         {}},
        {"a chain with a wide single hole",
         {Pocket(), CrossingChain(2, {{"members", {wideMember}}})},
         {}},
        {"a chain whose wide member is of another kind",
         {Pocket(),
          CrossingChain(
              2, {{"start", At(-10, 0, 30)}, {"end", At(30, 0, 30)}, {"members", {otherMember}}})},
         {crossing}},
        {"a counterbore measured by its bore", {Pocket(), CrossingChain(11, bore)}, {crossing}},
        {"a counterbore with a wide bore",
         {Pocket(), CrossingChain(11, With(bore, {{"boreDiameter", 0.05}}))},
         {}},
        {"a counterbore with a wide hole but a narrow bore",
         {Pocket(), CrossingChain(11, With(bore, {{"holeDiameter", 0.05}}))},
         {crossing}},
    });
}

TEST_F(HolesIntersectingCavityRuleTest, ExaminesEveryHoleKindButType16)
{
    const std::vector<std::string> crossing = Joined({"cross.a", "cross.b"}, kPocketFaces);
    const json sizes = {{"holeDiameter", 0.004}, {"depth", 0.04}};
    Expect({
        {"chain kind 10", {Pocket(), CrossingChain(10)}, {crossing}},
        {"counterdrilled",
         {Pocket(), CrossingChain(12, With(sizes, {{"drillDiameter", 0.006},
                                                   {"sinkDepth", 0.001},
                                                   {"drillDepth", 0.005}}))},
         {crossing}},
        {"countersunk",
         {Pocket(),
          CrossingChain(13, With(sizes, {{"sinkDiameter", 0.006}, {"sinkDepth", 0.001}}))},
         {crossing}},
        {"simple", {Pocket(), CrossingChain(14, sizes)}, {crossing}},
        {"taper", {Pocket(), CrossingChain(15, sizes)}, {crossing}},
        {"chain kind 16 is read but not examined", {Pocket(), CrossingChain(16)}, {}},
        {"a chain without members is passed over, the next still examined",
         {Pocket(), CrossingChain(2, {{"members", json::array()}}), CrossingChain(2)},
         {crossing}},
    });
}

TEST_F(HolesIntersectingCavityRuleTest, ChecksTheHostDocumentBeforeTheActiveFlag)
{
    const CavityPart part(std::vector<json>{Pocket(), CrossingHole()});
    const RegisteredRule rule = Register(QEL_HOLE_INTERSECTING);
    const QELDocument* none = nullptr;
    auto set = std::make_unique<QELResultSet>(&rule.rule());
    QELResultSet* results = set.get();
    EXPECT_EQ(rule.rule().execute(none, results), -5);
    CComPtr<IModelDoc2> noHost;
    const QELMTDocument empty(noHost);
    rule.rule().m_active = false;
    rule.Run(empty, -4);
    EXPECT_EQ(rule.Run(*part.document(), -3)->getNumRuns(), 0);
    rule.rule().m_active = true;
    EXPECT_EQ(rule.Run(*part.document())->getNumResults(), 1);
}
// The rule outlives the run (the engine keeps retired rules), but not its hold on the part.
TEST_F(HolesIntersectingCavityRuleTest, LetsThePartGoAfterItsRun)
{
    const RegisteredRule rule = Register(QEL_HOLE_INTERSECTING);
    const LONG live = VortellLiveObjectCount();
    {
        const CavityPart part(std::vector<json>{Pocket(), CrossingHole()});
        EXPECT_EQ(rule.Run(*part.document())->getNumResults(), 1);
        rule.rule().m_active = false;
        rule.Run(*part.document(), -3);
    }
    EXPECT_EQ(VortellLiveObjectCount(), live);
}
} // namespace
