// What hole records say beyond their measures, and the relations between records.
#include "AllFeaturesProcess.h"

#include <CMfgCounterBoreHole.h>
#include <CMfgHoleFeature.h>
#include <CMfgSimpleHole.h>
#include <CMfgTaperHole.h>
#include <CMfgViewManager.h>
#include <FRInitialize.h>
#include <FRKernelError.h>
#include <HostPart.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;

// A level plane face at height z, facing +z. The records refer to it by its id; the heights differ
// so that the four faces of a part do not coincide.
json Plane(const std::string& id, double z)
{
    return {{"id", id},
            {"area", 0.001},
            {"surface", {{"kind", "plane"}, {"point", {0, 0, z}}, {"normal", {0, 0, 1}}}}};
}

// A body of four loose planes "a" to "d" with the machining records given.
json Part(const std::vector<json>& features)
{
    return {{"units", {{"length", "mm"}, {"angle", "degrees"}}},
            {"bodies",
             {{{"edges", json::array()},
               {"faces", {Plane("a", 0), Plane("b", 0.01), Plane("c", 0.02), Plane("d", 0.03)}},
               {"recognition", {{"machining", {{"features", features}}}}}}}}};
}

// One hole of a chain, lying on the given face. The entries of more are merged last, so they
// replace a default of the same name, and a test needs to spell out just what it is about.
json Member(const std::string& face, const json& more = json::object())
{
    json member = {{"type", 1}, {"faces", {face}}, {"radius", 0.005}, {"depth", 0.01}};
    member.update(more);
    return member;
}

// Takes hole records from JSON through a whole recognition run and hands the resulting features to
// the test. Run fills m_part and m_manager, and the features are read while both are alive. FaceId
// and Ids turn faces into the numbers the host gives them, so that lists can be compared by value
// and in order.
class HoleRecords : public testing::Test
{
protected:
    // The view's features after an automatic run recognising everything, partial holes only
    // when asked for.
    std::vector<CMfgObject*> Run(const std::vector<json>& features)
    {
        // The part must be in place before its document is registered, and the manager initialised
        // on the body before the process runs. A second call replaces the part, so FaceId then
        // answers for the new one.
        m_part.emplace(Part(features));
        m_manager.RegisterModelDoc(m_part->document());
        EXPECT_TRUE(m_manager.Initialize(m_part->body(0)));
        AllFeaturesProcess process;
        CMfgControls controls;
        CMfgHoleControls holes;
        // Set m_partialHoles before calling Run; the flag is read here and has no effect on a run
        // already made.
        holes.SetRecognisePartialHolesFlag(m_partialHoles ? 1 : 0);
        controls.SetHoleControls(holes);
        process.SetControls(controls);
        m_manager.RunProcess(&process);
        CMfgList<CMfgObject*> list;
        // The tests index the result by the position of the record, so the list must keep the
        // order of the records, less those left out.
        m_manager.GetMfgView()->GetAllFeatures(list);
        std::vector<CMfgObject*> values;
        for (int i = 0; i < list.GetCount(); ++i)
            values.push_back(list.GetAt(i)->value);
        return values;
    }

    // Looks the face up by the id in the JSON, which must exist: HostPart::face throws for an
    // unknown one.
    LONG FaceId(const std::string& id) const
    {
        LONG value = 0;
        m_part->face(0, id)->GetId(&value);
        return value;
    }

    // Keeps the order and any repeats of the list, so a comparison also fails when the right faces
    // come in the wrong order.
    std::vector<LONG> Ids(const FRFaceList& faces) const
    {
        std::vector<LONG> ids;
        for (int i = 0; i < faces.GetCount(); ++i)
        {
            LONG id = 0;
            faces.GetAt(i)->GetId(&id);
            ids.push_back(id);
        }
        return ids;
    }

    // Declared first, so the kernel starts before the part and the manager are made and is shut
    // down after both are destroyed. Moving it below them would leave them to be torn down with
    // the kernel already gone.
    struct KernelScope
    {
        KernelScope() { FRInitialize(); }
        ~KernelScope() { FRUnInitialize(); }
    } m_kernel;
    std::optional<qelvane::test::HostPart> m_part;
    CMfgViewManager m_manager;
    bool m_partialHoles = false;
};

TEST_F(HoleRecords, HolesCarryTheirEndsFacesAndShape)
{
    // The first member gives nearly everything and the second almost nothing, so one run shows
    // both the values carried over and the defaults. The chain gives no start or end of its own,
    // which makes it take them from its members.
    const auto features = Run({{{"type", 14},
                                {"faces", {"a", "b"}},
                                {"axis", {0, 0, -1}},
                                {"holeDiameter", 0.01},
                                {"depth", 0.01},
                                {"chainType", 5},
                                {"endFaces2", {"d"}},
                                {"members",
                                 {Member("a", {{"start", {0, 0, 0.03}},
                                               {"end", {0, 0, 0.02}},
                                               {"position", {1, 2, 3}},
                                               {"endFaces1", {"c"}},
                                               {"supportEndFaces1", {"c", "d"}},
                                               {"supportEndFaces2", {"a"}},
                                               {"draftAngle", -0.1},
                                               {"surfaceType", 5}}),
                                  Member("b", {{"end", {0, 0, 0.01}}})}}}});
    ASSERT_EQ(features.size(), 1u);
    const auto& hole = dynamic_cast<const CMfgSimpleHole&>(*features[0]);
    EXPECT_EQ(hole.GetChainType(), 5);
    FRFaceList exits;
    hole.GetChainEndFaces2(exits);
    EXPECT_EQ(Ids(exits), std::vector<LONG>{FaceId("d")});
    // The chain's lower extent is where it starts and its upper extent where it ends, so with
    // these records the lower one has the greater z: 0.03 against 0.01.
    EXPECT_EQ(hole.GetChainLowerMaxExtent().z(), 0.03) << "the first member's start";
    EXPECT_EQ(hole.GetChainUpperMaxExtent().z(), 0.01) << "the last member's end";
    EXPECT_NEAR(hole.GetBottomAngle(), 118 * std::numbers::pi / 180, 1e-12);

    CMfgList<CMfgObject*> members;
    hole.GetMfgHoleFeatureList(members);
    const auto& first = dynamic_cast<const CMfgHoleFeature&>(*members.GetAt(0)->value);
    // The names run crosswise to the record: the second end's maximum is the member's start, 0.03,
    // and the first end's minimum is its end, 0.02.
    EXPECT_EQ(first.GetSecondEndMaxExtent().z(), 0.03);
    EXPECT_EQ(first.GetFirstEndMinExtent().z(), 0.02);
    double position[3] = {};
    first.GetPosition(position);
    // The position was given as (1, 2, 3), so it stands instead of the start, whose z is 0.03.
    EXPECT_EQ(position[2], 3.0);
    FRFaceList floor, leaving, entering, shell;
    first.GetEndFaces1(floor);
    first.GetSupportEndFaces1(leaving);
    first.GetSupportEndFaces2(entering);
    first.GetShellFaces(shell);
    EXPECT_EQ(Ids(floor), std::vector<LONG>{FaceId("c")});
    EXPECT_EQ(Ids(leaving), (std::vector<LONG>{FaceId("c"), FaceId("d")}));
    EXPECT_EQ(Ids(entering), std::vector<LONG>{FaceId("a")});
    EXPECT_EQ(Ids(shell), std::vector<LONG>{FaceId("a")}) << "its own faces";
    EXPECT_EQ(first.GetDraftAngle(), -0.1);
    EXPECT_EQ(first.GetFeatureType(), MFG_HOLE_SURFACE_OTHER);
    EXPECT_EQ(first.GetWrapAngle(), 2 * std::numbers::pi);

    const auto& second = dynamic_cast<const CMfgHoleFeature&>(*members.GetAt(1)->value);
    // Filled with nines so that the zeros checked below must have been written by GetPosition.
    double unset[3] = {9, 9, 9};
    second.GetPosition(unset);
    EXPECT_EQ(unset[0], 0.0) << "the position is the start, the origin when not given";
    EXPECT_EQ(second.GetFeatureType(), MFG_HOLE_SURFACE_CYLINDER);
}

// Without a bottom depth a counterbore ends in a 118 degree drill's point.
TEST_F(HoleRecords, CompoundHolesEndInADrillsPointUnlessTold)
{
    // The two records differ in bottomDepth alone. An explicit 0 means a flat floor and must not
    // be mistaken for a value left out.
    const auto features = Run({{{"type", 11},
                                {"holeDiameter", 0.01},
                                {"boreDiameter", 0.016},
                                {"depth", 0.02},
                                {"boreDepth", 0.005}},
                               {{"type", 11},
                                {"holeDiameter", 0.01},
                                {"boreDiameter", 0.016},
                                {"depth", 0.02},
                                {"boreDepth", 0.005},
                                {"bottomDepth", 0}}});
    ASSERT_EQ(features.size(), 2u);
    // The point is as deep as the hole's radius over the tangent of half the angle: 0.005 / tan 59
    // degrees, about 0.003. It is the hole's diameter that counts, not the wider bore's 0.016.
    EXPECT_NEAR(dynamic_cast<const CMfgCounterBoreHole&>(*features[0]).GetBottomDepth(),
                0.005 / std::tan(59 * std::numbers::pi / 180), 1e-12);
    EXPECT_EQ(dynamic_cast<const CMfgCounterBoreHole&>(*features[1]).GetBottomDepth(), 0.0);
}

TEST_F(HoleRecords, MembersWrapAsTheirChainUnlessTheySayOtherwise)
{
    // A wrap of 3.0 is less than a full turn, which makes the first chain a partial hole; without
    // this flag it would be left out and the count below would be 1.
    m_partialHoles = true;
    const auto features = Run({{{"type", 14},
                                {"holeDiameter", 0.01},
                                {"depth", 0.01},
                                {"wrapAngle", 3.0},
                                {"members", {Member("a"), Member("b", {{"wrapAngle", 2.0}})}}},
                               {{"type", 2}, {"members", {Member("c")}}}});
    ASSERT_EQ(features.size(), 2u);
    const auto wraps = [](const CMfgObject* chain)
    {
        CMfgList<CMfgObject*> members;
        dynamic_cast<const CMfgHoleChain&>(*chain).GetMfgHoleFeatureList(members);
        std::vector<double> angles;
        for (int i = 0; i < members.GetCount(); ++i)
            angles.push_back(
                dynamic_cast<const CMfgHoleFeature&>(*members.GetAt(i)->value).GetWrapAngle());
        return angles;
    };
    // Member "a" says nothing and takes the chain's 3.0, while "b" keeps its own 2.0. In the
    // second chain neither level gives an angle, so the member goes full circle.
    EXPECT_EQ(wraps(features[0]), (std::vector<double>{3.0, 2.0}));
    EXPECT_EQ(wraps(features[1]), std::vector<double>{2 * std::numbers::pi});
}

// A shell list that the record gives, even an empty one, stands instead of the hole's own faces.
TEST_F(HoleRecords, ShellFacesAreTheGivenOnesOrTheHolesOwn)
{
    // The second case lists "c" before "b" to show that the given order is kept and that the
    // hole's own face "a" is not added.
    const struct
    {
        json more;
        std::vector<std::string> shell;
    } cases[] = {
        {json::object(), {"a"}},
        {{{"shellFaces", {"c", "b"}}}, {"c", "b"}},
        {{{"shellFaces", json::array()}}, {}},
    };
    std::vector<json> chains;
    // Each case becomes a chain of its own with a single member, so feature i answers for case i
    // and its hole is member 0.
    for (const auto& c : cases)
        chains.push_back({{"type", 2}, {"members", {Member("a", c.more)}}});
    const auto features = Run(chains);
    ASSERT_EQ(features.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        CMfgList<CMfgObject*> members;
        dynamic_cast<const CMfgHoleChain&>(*features[i]).GetMfgHoleFeatureList(members);
        FRFaceList shell;
        dynamic_cast<const CMfgHoleFeature&>(*members.GetAt(0)->value).GetShellFaces(shell);
        std::vector<LONG> expected;
        for (const std::string& face : cases[i].shell)
            expected.push_back(FaceId(face));
        EXPECT_EQ(Ids(shell), expected) << cases[i].more.dump();
    }
}

// A hole keeps each value its record gives bit for bit, even one value among defaults or a
// negative zero where the default is a zero.
TEST_F(HoleRecords, HolesKeepEachValueTheirRecordsGive)
{
    // Negative zero compares equal to zero, so an ordinary comparison could not tell a value that
    // was kept from a default put in its place.
    const FRPosition below(0, 0, -0.0);
    // The initialisers are what a hole has when its record gives just the face, radius and depth
    // of Member; a case names the one entry it changes and what follows from it. With no radii
    // given at the two extents, both are the radius, 0.005.
    const struct Case
    {
        json more;
        double radiusAtExtent1 = 0.005;
        double radiusAtExtent2 = 0.005;
        double draftAngle = 0.0;
        int surfaceType = MFG_HOLE_SURFACE_CYLINDER;
        FRPosition position{}, start{}, end{};
        std::vector<std::string> floor{};
        std::vector<std::string> shell = {"a"};
    } cases[] = {
        {.more = json::object()},
        {.more = {{"radiusAtExtent1", 0.004}}, .radiusAtExtent1 = 0.004},
        {.more = {{"radiusAtExtent2", 0.006}}, .radiusAtExtent2 = 0.006},
        {.more = {{"draftAngle", -0.0}}, .draftAngle = -0.0},
        {.more = {{"surfaceType", MFG_HOLE_SURFACE_CONE}}, .surfaceType = MFG_HOLE_SURFACE_CONE},
        {.more = {{"position", {0, 0, -0.0}}}, .position = below},
        {.more = {{"start", {0, 0, -0.0}}}, .position = below, .start = below},
        {.more = {{"end", {0, 0, -0.0}}}, .end = below},
        {.more = {{"endFaces1", {"c"}}}, .floor = {"c"}},
        {.more = {{"shellFaces", json::array()}}, .shell = {}},
    };
    std::vector<json> chains;
    for (const Case& c : cases)
        chains.push_back({{"type", 2}, {"members", {Member("a", c.more)}}});
    // All cases share one run, so a value leaking from one hole into its neighbour would show as
    // well. The size is asserted first because the loop below indexes features by case.
    const auto features = Run(chains);
    ASSERT_EQ(features.size(), std::size(cases));
    // Comparing the bit patterns tells -0.0 from 0.0 and allows no rounding at all.
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    const auto point = [&](const FRPosition& p) {
        return std::vector<std::uint64_t>{bits(p.x()), bits(p.y()), bits(p.z())};
    };
    const auto faces = [&](const std::vector<std::string>& names)
    {
        std::vector<LONG> ids;
        for (const std::string& name : names)
            ids.push_back(FaceId(name));
        return ids;
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.more.dump());
        CMfgList<CMfgObject*> members;
        dynamic_cast<const CMfgHoleChain&>(*features[i]).GetMfgHoleFeatureList(members);
        const auto& hole = dynamic_cast<const CMfgHoleFeature&>(*members.GetAt(0)->value);
        EXPECT_EQ(hole.GetRadius(), 0.005);
        EXPECT_EQ(hole.GetDepth(), 0.01);
        EXPECT_EQ(bits(hole.GetRadiusAtExtent1()), bits(c.radiusAtExtent1));
        EXPECT_EQ(bits(hole.GetRadiusAtExtent2()), bits(c.radiusAtExtent2));
        EXPECT_EQ(bits(hole.GetDraftAngle()), bits(c.draftAngle));
        EXPECT_EQ(hole.GetWrapAngle(), 2 * std::numbers::pi);
        EXPECT_EQ(hole.GetFeatureType(), c.surfaceType);
        double position[3] = {9, 9, 9};
        hole.GetPosition(position);
        // The case that gives a start expects it here too, as a hole without a position takes its
        // start; the case that gives an end leaves the position at the origin.
        EXPECT_EQ(point(FRPosition(position)), point(c.position));
        EXPECT_EQ(point(hole.GetSecondEndMaxExtent()), point(c.start));
        EXPECT_EQ(point(hole.GetFirstEndMinExtent()), point(c.end));
        FRFaceList floor, shell;
        hole.GetEndFaces1(floor);
        hole.GetShellFaces(shell);
        EXPECT_EQ(Ids(floor), faces(c.floor));
        EXPECT_EQ(Ids(shell), faces(c.shell));
    }
}

// A chain keeps each value its record gives; the ends it does not give are those of its
// first and last member, and a drill's point and no taper stand for the floor not given.
TEST_F(HoleRecords, ChainsKeepEachValueTheirRecordsGive)
{
    const double drillPoint = 118 * std::numbers::pi / 180;
    // Half the diameter over the tangent of half the angle: 0.005 / tan 59 degrees, about 0.003.
    const double drillDepth = 0.01 / 2 / std::tan(drillPoint / 2);
    // The default start and end are those of the two members built below: the first starts at z
    // 0.03 and the last ends at z 0.01. A case that gives its own start and end must override
    // both.
    const struct Case
    {
        int type; // 14 simple (floor: its bottom angle), 15 taper (floor: its bottom depth)
        json more;
        int chainType = 0;
        FRPosition start{0, 0, 0.03};
        FRPosition end{0, 0, 0.01};
        double floor = 0.0;
        double taper = 0.0;
    } cases[] = {
        {.type = 14, .more = json::object(), .floor = drillPoint},
        {.type = 14, .more = {{"chainType", 3}}, .chainType = 3, .floor = drillPoint},
        {.type = 14,
         .more = {{"start", {0, 0, -0.0}}, {"end", {1, 2, 3}}},
         .start = {0, 0, -0.0},
         .end = {1, 2, 3},
         .floor = drillPoint},
        {.type = 14, .more = {{"bottomAngle", 3.0}}, .floor = 3.0},
        {.type = 15, .more = json::object(), .floor = drillDepth},
        {.type = 15, .more = {{"bottomDepth", 0}}, .floor = 0.0},
        {.type = 15, .more = {{"taperAngle", -0.0}}, .floor = drillDepth, .taper = -0.0},
        {.type = 15,
         .more = {{"taperAngle", 0.2}, {"chainType", 1}},
         .chainType = 1,
         .floor = drillDepth,
         .taper = 0.2},
    };
    std::vector<json> chains;
    for (const Case& c : cases)
    {
        json chain = {
            {"type", c.type},
            {"holeDiameter", 0.01},
            {"depth", 0.02},
            {"members",
             {Member("a", {{"start", {0, 0, 0.03}}}), Member("b", {{"end", {0, 0, 0.01}}})}}};
        // Merged over the common record, so what a case gives is added at the chain's level and
        // the members stay the same throughout.
        chain.update(c.more);
        chains.push_back(chain);
    }
    const auto features = Run(chains);
    ASSERT_EQ(features.size(), std::size(cases));
    const auto expectSame = [](double value, double expected)
    {
        // This comparison forgives a few units in the last place, which the computed drill depth
        // needs, but holds -0.0 and 0.0 equal; the sign is therefore checked apart.
        EXPECT_DOUBLE_EQ(value, expected);
        EXPECT_EQ(std::signbit(value), std::signbit(expected));
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.more.dump());
        const auto& chain = dynamic_cast<const CMfgHoleChain&>(*features[i]);
        EXPECT_EQ(chain.GetChainType(), c.chainType);
        for (int axis = 0; axis < 3; ++axis)
        {
            expectSame(chain.GetChainLowerMaxExtent()[axis], c.start[axis]);
            expectSame(chain.GetChainUpperMaxExtent()[axis], c.end[axis]);
        }
        // The cast gives null for the other kind of hole, so the floor is read as an angle for
        // type 14 and as a depth for type 15.
        if (const auto* simple = dynamic_cast<const CMfgSimpleHole*>(features[i]))
            expectSame(simple->GetBottomAngle(), c.floor);
        if (const auto* taper = dynamic_cast<const CMfgTaperHole*>(features[i]))
        {
            expectSame(taper->GetBottomDepth(), c.floor);
            expectSame(taper->GetTaperAngle(), c.taper);
        }
    }
}

TEST_F(HoleRecords, RelationsNameRecordsByTheirIds)
{
    // The records refer forwards as well as back: "hole" names "slot", which comes after it. Ids
    // must therefore be resolved once all features exist. Members of a chain can be named too, and
    // can name others, even their own chain.
    const auto features =
        Run({{{"type", 7}, {"id", "pocket"}},
             {{"type", 14},
              {"holeDiameter", 0.01},
              {"depth", 0.01},
              {"id", "hole"},
              {"parents", {"pocket"}},
              {"interacting", {"slot", "pocket"}},
              {"members", {Member("a", {{"id", "member"}, {"interacting", {"hole"}}})}}},
             {{"type", 4}, {"id", "slot"}},
             // Left out, as partial holes are not asked for: relations to it are dropped.
             {{"type", 1}, {"radius", 0.001}, {"depth", 0.01}, {"wrapAngle", 1.0}, {"id", "cut"}},
             {{"type", 7}, {"interacting", {"cut", "member"}}}});
    // Five records give four features, as "cut" is left out; the last record is then at index 3,
    // not 4.
    ASSERT_EQ(features.size(), 4u);
    const auto related = [](const CMfgObject* object, bool parents)
    {
        CMfgList<CMfgObject*> list;
        const auto& feature = dynamic_cast<const CMfgFeature&>(*object);
        parents ? feature.GetParentFeatures(list) : feature.GetInteractingFeatures(list);
        std::vector<const CMfgObject*> values;
        for (int i = 0; i < list.GetCount(); ++i)
            values.push_back(list.GetAt(i)->value);
        return values;
    };
    EXPECT_EQ(related(features[1], true), std::vector<const CMfgObject*>{features[0]});
    // The related features come in the order the record names them, slot before pocket, not in the
    // order of the view.
    EXPECT_EQ(related(features[1], false),
              (std::vector<const CMfgObject*>{features[2], features[0]}));
    EXPECT_TRUE(related(features[0], true).empty());
    CMfgList<CMfgObject*> members;
    dynamic_cast<const CMfgHoleChain&>(*features[1]).GetMfgHoleFeatureList(members);
    // Of "cut" and "member" just the latter remains; the dropped one leaves no null entry behind.
    EXPECT_EQ(related(features[3], false), std::vector<const CMfgObject*>{members.GetAt(0)->value});
    // The last feature names this member, yet the member lists its chain alone: a relation is not
    // mirrored onto the feature it names.
    EXPECT_EQ(related(members.GetAt(0)->value, false), std::vector<const CMfgObject*>{features[1]});
}

TEST_F(HoleRecords, RelationsToNoRecordFailTheRun)
{
    // Where a fault belongs to one entry, its message starts with the path to that entry. For an
    // id given twice the test asks just for the sentence that quotes the id.
    const struct
    {
        const char* what;
        std::vector<json> features;
        const char* fault;
    } cases[] = {
        {"unknown id",
         {{{"type", 7}, {"parents", {"nothing"}}}},
         "/bodies/0/recognition/machining/features/0/parents/0: unknown feature \"nothing\""},
        {"id given twice",
         {{{"type", 7}, {"id", "x"}}, {{"type", 4}, {"id", "x"}}},
         "a second feature record of id \"x\""},
        {"id not a string",
         {{{"type", 7}, {"id", 3}}},
         "/bodies/0/recognition/machining/features/0/id: must be a non-empty string"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_part.emplace(Part(c.features));
        // A new manager for each case, declared after the part is replaced, is destroyed before
        // the next part takes the place of this one.
        CMfgViewManager manager;
        manager.RegisterModelDoc(m_part->document());
        ASSERT_TRUE(manager.Initialize(m_part->body(0)));
        AllFeaturesProcess process;
        try
        {
            manager.RunProcess(&process);
            // Reached when the records were accepted. This reports a failure without throwing, so
            // the handler below does not swallow it.
            ADD_FAILURE() << "the run did not fail";
        }
        catch (const FRKernelError& error)
        {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.fault));
        }
    }
}
} // namespace
