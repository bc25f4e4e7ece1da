// The inaccessible features rule on recognised parts: rays from just outside each feature's
// opening against the part's faces, checked against the hits worked out by hand.
#include "MilledPart.h"
#include "MirelokRuleTest.h"

#include <CMfgFeature.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;

const wchar_t* const kMessage = L"Feature cannot be reached by a mill tool";

const json kOpenTop = Profile({RectangleLoop(-0.04, -0.01, -0.02, 0.01, 0.04, 0.0)});
const json kCoveredTop = Profile({RectangleLoop(0.0, -0.01, 0.02, 0.01, 0.04, 0.0)});

json OpenPocket(const json& more = {})
{
    json record = Milled(7, {"open.floor", "open.wall"}, {{"topProfile", kOpenTop}});
    if (more.is_object())
        record.update(more);
    return record;
}

json CoveredPocket(const json& more = {})
{
    json record = Milled(7, {"covered.floor"}, {{"topProfile", kCoveredTop}});
    if (more.is_object())
        record.update(more);
    return record;
}

// A simple hole drilled down from z 40 to z 0 about x 35 mm, with `members` single holes.
json SimpleHoleRecord(int members)
{
    const json member = {{"type", 1}, {"faces", {"hole.wall"}}, {"radius", 0.005}, {"depth", 0.04}};
    return {{"type", 14},           {"faces", {"hole.wall"}},
            {"axis", {0, 0, -1}},   {"holeDiameter", 0.01},
            {"depth", 0.04},        {"start", {0.035, 0, 0.04}},
            {"end", {0.035, 0, 0}}, {"members", std::vector<json>(members, member)}};
}

// A hole chain drilled down at x 35 mm from z 40 with `members` single holes of radius 5 mm.
json HoleChainRecord(int members)
{
    const json member = {{"type", 1}, {"faces", {"hole.wall"}}, {"radius", 0.005}, {"depth", 0.04}};
    return {{"type", 2},
            {"faces", {"hole.wall"}},
            {"axis", {0, 0, -1}},
            {"start", {0.035, 0, 0.04}},
            {"members", std::vector<json>(members, member)}};
}

json IslandSlot()
{
    const json island =
        Milled(7, {"island.px", "island.py", "island.nx", "island.ny"},
               {{"shellFaces", {"island.px", "island.py", "island.nx", "island.ny"}}});
    return Milled(6, {"slot.floor"}, {{"openSlotWithIsland", true}, {"islands", {island}}});
}

// The hits the host kept from the rule's last ray: (ray, body, face, x, y, z) each.
std::vector<std::array<double, 6>> LastHits(const MilledPart& part)
{
    CComQIPtr<IModelDoc> document(part.host.document());
    double values[60] = {};
    document->GetRayHits(60, values);
    std::vector<std::array<double, 6>> hits;
    for (int i = 0; i < 10 && (values[6 * i + 3] != 0.0 || values[6 * i + 5] != 0.0); ++i)
        hits.push_back({values[6 * i], values[6 * i + 1], values[6 * i + 2], values[6 * i + 3],
                        values[6 * i + 4], values[6 * i + 5]});
    return hits;
}

void ExpectHitAt(const MilledPart& part, double x, double y, double z)
{
    const auto hits = LastHits(part);
    ASSERT_FALSE(hits.empty());
    EXPECT_NEAR(hits.front()[3], x, 1e-9);
    EXPECT_NEAR(hits.front()[4], y, 1e-9);
    EXPECT_NEAR(hits.front()[5], z, 1e-9);
}

MilledLayout Layout(std::vector<double> roof, bool slotWalls = false, bool under = false)
{
    MilledLayout layout;
    layout.roof = std::move(roof);
    layout.slotWalls = slotWalls;
    layout.under = under;
    return layout;
}

struct AccessCase
{
    const char* what;
    std::vector<json> features;
    MilledLayout layout;
    int entries;
    std::vector<std::vector<std::string>> findings; // the faces of each finding
};

class MillNAccessibleFeatsRuleTest : public MirelokRuleTest
{
};

TEST_F(MillNAccessibleFeatsRuleTest, ReportsFeaturesThatRaysFromTheirOpeningCannotLeave)
{
    const MilledLayout roof = Layout(kRoofOverPocketAndHole);
    const MilledLayout roofAndUnder = Layout(kRoofOverPocketAndHole, false, true);
    const MilledLayout slotWalls = Layout({}, true);
    const json drafted = {{"draftAngle", 0.01}};
    const AccessCase cases[] = {
        {"a pocket open to the top", {OpenPocket()}, {}, 0, {}},
        {"the pocket under an overhang", {CoveredPocket()}, roof, 1, {{"covered.floor"}}},
        {"material left standing is never blocked",
         {CoveredPocket({{"volumeType", 2}})},
         roof,
         0,
         {}},
        {"a blocked reading with a clear interpretation",
         {CoveredPocket({{"interpretations", {OpenPocket()}}})},
         roof,
         0,
         {}},
        {"a blocked reading whose interpretations are all blocked",
         {CoveredPocket({{"interpretations", {CoveredPocket()}}})},
         roof,
         1,
         {{"covered.floor"}}},
        {"no top profile: accessible", {Milled(7, {"covered.floor"})}, roof, 0, {}},
        {"not extruded: one empty entry", {CoveredPocket({{"extrude", false}})}, roof, 1, {}},
        {"a flat-ended drafted pocket",
         {OpenPocket({{"endType", 1}, {"draftAngle", 0.01}})},
         {},
         1,
         {{"open.floor", "open.wall"}}},
        {"a draft within the tolerance",
         {OpenPocket({{"endType", 1}, {"draftAngle", 1e-7}})},
         {},
         0,
         {}},
        {"a through pocket drafted to open downwards meets its own floor",
         {OpenPocket({{"endType", 3}, {"draftAngle", 0.01}})},
         {},
         1,
         {{"open.floor", "open.wall"}}},
        {"a through pocket drafted the other way keeps its axis",
         {OpenPocket({{"endType", 3}, {"draftAngle", -0.01}})},
         {},
         0,
         {}},
        {"a hole blocked from above only", {SimpleHoleRecord(1)}, roof, 0, {}},
        {"a hole blocked both ways", {SimpleHoleRecord(1)}, roofAndUnder, 1, {{"hole.wall"}}},
        {"a hole of two members is not probed from below",
         {SimpleHoleRecord(2)},
         roof,
         1,
         {{"hole.wall"}}},
        {"a chain of two members is passed over; the chains after it are still probed",
         {HoleChainRecord(1), HoleChainRecord(2), HoleChainRecord(1)},
         roof,
         2,
         {{"hole.wall"}, {"hole.wall"}}},
        {"hole chains of kinds 10 and 16 are not examined",
         {json{{"type", 10}, {"faces", {"hole.wall"}}, {"axis", {0, 0, -1}}},
          json{{"type", 16}, {"faces", {"hole.wall"}}, {"axis", {0, 0, -1}}}},
         roof,
         0,
         {}},
        {"an island whose walls face the slot's walls",
         {IslandSlot()},
         slotWalls,
         1,
         {{"island.px", "island.py", "island.nx", "island.ny"}}},
        {"an island in an open field", {IslandSlot()}, {}, 0, {}},
    };
    const RegisteredRule rule = Register(QEL_MILL_INACCESSIBLE_FEATS);
    for (const AccessCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const MilledPart part(c.features, c.layout);
        const auto results = rule.Run(*part.document());
        EXPECT_EQ(results->getNumRuns(), c.entries);
        ASSERT_EQ(results->getNumResults(), static_cast<int>(c.findings.size()));
        for (std::size_t i = 0; i < c.findings.size(); ++i)
        {
            std::vector<QELEntityId> faces;
            for (const std::string& face : c.findings[i])
                faces.push_back(part.Face(face));
            EXPECT_EQ(EntitiesOf(*results->getResult(static_cast<int>(i))), faces);
            EXPECT_STREQ(results->getResult(static_cast<int>(i))->getMessage(), kMessage);
        }
    }
}

// The first sample point of the covered pocket's top profile: the corner (+x, +y) of its box
// shrunk to 90 %, 1 mm above the profile; its ray meets the roof straight above.
TEST_F(MillNAccessibleFeatsRuleTest, ProfileRaysStartAtTheShrunkCornersAndMeetTheRoof)
{
    const MilledPart part(std::vector<json>{CoveredPocket()}, Layout(kRoofOverPocketAndHole));
    Register(QEL_MILL_INACCESSIBLE_FEATS).Run(*part.document());
    ExpectHitAt(part, 0.019, 0.009, 0.06);

    // A roof over the middle of the profile's -x side only: the corners miss it, and the
    // fifth sample point, (-ha, 0), is the first to meet it.
    const MilledPart side(std::vector<json>{CoveredPocket()}, Layout({0, -1, 2, 1}));
    Register(QEL_MILL_INACCESSIBLE_FEATS).Run(*side.document());
    ExpectHitAt(side, 0.001, 0.0, 0.06);
}

// A simple hole of diameter 10 mm is probed with a hit radius of 2.5 mm: a roof whose edge
// lies 2.4 mm beside the hole's axis meets the ray, one 2.6 mm beside it does not.
TEST_F(MillNAccessibleFeatsRuleTest, HoleRayHitRadiusFollowsTheHoleSize)
{
    const RegisteredRule rule = Register(QEL_MILL_INACCESSIBLE_FEATS);
    const std::vector<json> twoMembers = {SimpleHoleRecord(2)};
    EXPECT_EQ(
        rule.Run(*MilledPart(twoMembers, Layout({-5, -15, 32.6, 15})).document())->getNumResults(),
        1);
    EXPECT_EQ(
        rule.Run(*MilledPart(twoMembers, Layout({-5, -15, 32.4, 15})).document())->getNumResults(),
        0);
}

TEST_F(MillNAccessibleFeatsRuleTest, IslandRaysLeaveTheWallsTenMillimetresOut)
{
    const MilledPart part(std::vector<json>{IslandSlot()}, Layout({}, true));
    Register(QEL_MILL_INACCESSIBLE_FEATS).Run(*part.document());
    // The first wall facing +x meets nothing; the wall facing +y sends its first ray from its
    // corner (70, 60, 25) mm to the slot's wall at y 70 mm.
    ExpectHitAt(part, 0.07, 0.07, 0.025);
}

// The reversed axis of a drafted through pocket is the rule's own: the feature in the
// document keeps its axis, and a second run finds the same.
TEST_F(MillNAccessibleFeatsRuleTest, LeavesTheDocumentsFeaturesAsTheyWere)
{
    const MilledPart part(std::vector<json>{OpenPocket({{"endType", 3}, {"draftAngle", 0.01}})});
    const RegisteredRule rule = Register(QEL_MILL_INACCESSIBLE_FEATS);
    EXPECT_EQ(rule.Run(*part.document())->getNumResults(), 1);
    double axis[3] = {};
    part.document()->getFeatures(7).front()->GetAxis(axis);
    EXPECT_EQ(axis[2], -1.0);
    EXPECT_EQ(rule.Run(*part.document())->getNumResults(), 1);
}

TEST_F(MillNAccessibleFeatsRuleTest, ChecksTheHostDocumentBeforeTheActiveFlag)
{
    const RegisteredRule rule = Register(QEL_MILL_INACCESSIBLE_FEATS);
    CComPtr<IModelDoc2> none;
    const QELMTDocument empty(none);
    rule.rule().m_active = false;
    rule.Run(empty, -4);
    const MilledPart part(std::vector<json>{CoveredPocket()});
    rule.Run(*part.document(), -3);
}
} // namespace
