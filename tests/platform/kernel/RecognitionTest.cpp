/*
 * Checks recognition from the host part's records to the features, chains, blocks and profiles
 * that callers see. A test initialises the kernel, starts a CMfgViewManager on a body, runs a
 * process on it and reads the features from the manager's view; mill-turn runs also need regions
 * found and set beforehand. The features come in the order of the records, so tests pick them by
 * index. Further tests cover which records the flags and controls let through, the errors raised
 * by a wrong order of calls, and the release of the host's objects.
 */
#include "AllFeaturesProcess.h"

#include <CMfgCflChain.h>
#include <CMfgCounterBoreHole.h>
#include <CMfgCounterDrillHole.h>
#include <CMfgCounterSunkHole.h>
#include <CMfgHoleFeature.h>
#include <CMfgMillTurnProcess.h>
#include <CMfgMillingFeature.h>
#include <CMfgSimpleHole.h>
#include <CMfgTaperHole.h>
#include <CMfgTurnBlockFeature.h>
#include <CMfgViewManager.h>
#include <FRInitialize.h>
#include <FRKernelError.h>
#include <HostPart.h>

#include <vortell/HostDiagnostics.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using qelvane::test::HostPart;

// Holds the kernel initialised for a test, as a recognizer does for its life.
struct KernelScope
{
    // Calls to the kernel are counted, so each FRInitialize needs its own FRUnInitialize; the pair
    // of constructor and destructor keeps that balance even when an assertion leaves the test
    // early.
    KernelScope() { FRInitialize(); }
    ~KernelScope() { FRUnInitialize(); }
};

// Null entries are kept, so an index in the result is the same as the index in the list.
std::vector<CMfgObject*> Values(const CMfgList<CMfgObject*>& list)
{
    std::vector<CMfgObject*> values;
    for (int i = 0; i < list.GetCount(); ++i)
        values.push_back(list.GetAt(i)->value);
    return values;
}

// A null object, or one that is not a CMfgFeature, gives an empty list instead of failing. The ids
// keep the order of the feature's faces, so comparisons with Ids also check that order.
std::vector<LONG> FaceIds(const CMfgObject* object)
{
    const auto* feature = dynamic_cast<const CMfgFeature*>(object);
    std::vector<LONG> ids;
    if (feature == nullptr)
        return ids;
    FRFaceList faces;
    feature->GetFaceList(faces);
    for (int i = 0; i < faces.GetCount(); ++i)
    {
        LONG id = 0;
        faces.GetAt(i)->GetId(&id);
        ids.push_back(id);
    }
    return ids;
}

// The object must not be null, and one of another class makes the reference cast throw
// std::bad_cast. The axis starts at 9 so that a GetAxis that writes nothing cannot pass for a zero
// axis.
std::vector<double> Axis(const CMfgObject* object)
{
    double axis[3] = {9, 9, 9};
    dynamic_cast<const CMfgFeature&>(*object).GetAxis(axis);
    return {axis[0], axis[1], axis[2]};
}

class Recognition : public testing::Test
{
protected:
    // Gives the ids of the named faces of body 0 in the order asked for, to be compared with
    // FaceIds.
    std::vector<LONG> Ids(std::initializer_list<const char*> names) const
    {
        std::vector<LONG> ids;
        for (const char* name : names)
        {
            LONG id = 0;
            m_part.face(0, name)->GetId(&id);
            ids.push_back(id);
        }
        return ids;
    }

    // Runs the automatic process on body 0 and lists the view's features.
    std::vector<CMfgObject*> RunAutomatic()
    {
        m_manager.RegisterModelDoc(m_part.document());
        EXPECT_TRUE(m_manager.Initialize(m_part.body(0)));
        // The process ends with this function, while the returned pointers are used afterwards:
        // the features belong to the manager's view and last as long as it does.
        AllFeaturesProcess process;
        EXPECT_TRUE(m_manager.RunProcess(&process));
        CMfgList<CMfgObject*> features;
        m_manager.GetMfgView()->GetAllFeatures(features);
        return Values(features);
    }

    // Declared first, so the kernel is initialised before the part and manager are built and let
    // go only after both are destroyed.
    KernelScope m_kernel;
    HostPart m_part{"machining-features.json"};
    CMfgViewManager m_manager;
};
} // namespace

TEST_F(Recognition, EveryRecordBecomesAFeatureOfItsClass)
{
    const std::vector<CMfgObject*> features = RunAutomatic();
    ASSERT_EQ(features.size(), 13u);
    // A null isOfClass marks a record that must give a null entry; its type is then not looked at.
    struct Case
    {
        int type;
        bool (*isOfClass)(const CMfgObject*);
    };
    // One entry for each record, in record order. Several types can share a class: 2 and 10 are
    // both hole chains, while 18 is only checked to be a CMfgFeature.
    const Case cases[] = {
        {14, [](const CMfgObject* o) { return dynamic_cast<const CMfgSimpleHole*>(o) != nullptr; }},
        {2, [](const CMfgObject* o) { return dynamic_cast<const CMfgHoleChain*>(o) != nullptr; }},
        {11, [](const CMfgObject* o)
         { return dynamic_cast<const CMfgCounterBoreHole*>(o) != nullptr; }},
        {12, [](const CMfgObject* o)
         { return dynamic_cast<const CMfgCounterDrillHole*>(o) != nullptr; }},
        {13, [](const CMfgObject* o)
         { return dynamic_cast<const CMfgCounterSunkHole*>(o) != nullptr; }},
        {15, [](const CMfgObject* o) { return dynamic_cast<const CMfgTaperHole*>(o) != nullptr; }},
        {1, [](const CMfgObject* o) { return dynamic_cast<const CMfgHoleFeature*>(o) != nullptr; }},
        {7,
         [](const CMfgObject* o) { return dynamic_cast<const CMfgMillingFeature*>(o) != nullptr; }},
        {29, [](const CMfgObject* o)
         { return dynamic_cast<const CMfgTurnBlockFeature*>(o) != nullptr; }},
        {40, [](const CMfgObject* o) { return dynamic_cast<const CMfgCflChain*>(o) != nullptr; }},
        {-1, nullptr}, // a null record stays a null entry
        {18, [](const CMfgObject* o) { return dynamic_cast<const CMfgFeature*>(o) != nullptr; }},
        {10, [](const CMfgObject* o) { return dynamic_cast<const CMfgHoleChain*>(o) != nullptr; }},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        if (cases[i].isOfClass == nullptr)
        {
            EXPECT_EQ(features[i], nullptr);
            continue;
        }
        // Stops the test here, since the next lines dereference the feature.
        ASSERT_NE(features[i], nullptr);
        EXPECT_EQ(features[i]->GetType(), cases[i].type);
        EXPECT_TRUE(cases[i].isOfClass(features[i]));
    }
}

TEST_F(Recognition, FeaturesCarryTheirFacesAxisAndMeasures)
{
    const std::vector<CMfgObject*> f = RunAutomatic();

    EXPECT_EQ(FaceIds(f[0]), Ids({"hole-wall", "hole-bottom"}));
    // An exact comparison: the axis must arrive as recorded, pointing down along -z.
    EXPECT_EQ(Axis(f[0]), (std::vector<double>{0, 0, -1}));
    const auto& simple = dynamic_cast<const CMfgSimpleHole&>(*f[0]);
    EXPECT_DOUBLE_EQ(simple.GetHoleDiameter(), 0.01);
    EXPECT_DOUBLE_EQ(simple.GetDepth(), 0.03);

    const auto& bore = dynamic_cast<const CMfgCounterBoreHole&>(*f[2]);
    EXPECT_EQ(FaceIds(&bore), Ids({"bore-wall", "bore-floor", "hole-wall"}));
    EXPECT_DOUBLE_EQ(bore.GetHoleDiameter(), 0.01);
    EXPECT_DOUBLE_EQ(bore.GetBoreDiameter(), 0.016);
    EXPECT_DOUBLE_EQ(bore.GetDepth(), 0.02);
    EXPECT_DOUBLE_EQ(bore.GetBoreDepth(), 0.005);

    const auto& drill = dynamic_cast<const CMfgCounterDrillHole&>(*f[3]);
    EXPECT_DOUBLE_EQ(drill.GetDrillDiameter(), 0.014);
    EXPECT_DOUBLE_EQ(drill.GetSinkDepth(), 0.001);
    EXPECT_DOUBLE_EQ(drill.GetDrillDepth(), 0.004);

    const auto& sunk = dynamic_cast<const CMfgCounterSunkHole&>(*f[4]);
    EXPECT_DOUBLE_EQ(sunk.GetSinkDiameter(), 0.018);
    EXPECT_DOUBLE_EQ(sunk.GetSinkDepth(), 0.004);
    EXPECT_DOUBLE_EQ(dynamic_cast<const CMfgTaperHole&>(*f[5]).GetHoleDiameter(), 0.012);

    // A face named by an integer id; extents default to the radius unless given.
    const auto& hole = dynamic_cast<const CMfgHoleFeature&>(*f[6]);
    EXPECT_EQ(FaceIds(&hole), Ids({"hole-wall", "42"}));
    EXPECT_DOUBLE_EQ(hole.GetRadius(), 0.005);
    EXPECT_DOUBLE_EQ(hole.GetRadiusAtExtent1(), 0.005);
    // Only the second extent is given in the record, as 0.0045; the first falls back to the
    // radius, 0.005.
    EXPECT_DOUBLE_EQ(hole.GetRadiusAtExtent2(), 0.0045);
    EXPECT_FALSE(hole.IsCfl());

    // Without faces or axis a record gives an empty list and a zero axis.
    EXPECT_TRUE(FaceIds(f[11]).empty());
    EXPECT_EQ(Axis(f[11]), (std::vector<double>{0, 0, 0}));
}

TEST_F(Recognition, ChainsListTheirMembersAndBlocksTheirFeatures)
{
    const std::vector<CMfgObject*> f = RunAutomatic();

    CMfgList<CMfgObject*> members;
    dynamic_cast<const CMfgHoleChain&>(*f[1]).GetMfgHoleFeatureList(members);
    const std::vector<CMfgObject*> chain = Values(members);
    ASSERT_EQ(chain.size(), 3u);
    const auto& cfl = dynamic_cast<const CMfgHoleFeature&>(*chain[0]);
    EXPECT_TRUE(cfl.IsCfl());
    EXPECT_DOUBLE_EQ(cfl.GetRadiusAtExtent1(), 0.009);
    EXPECT_DOUBLE_EQ(cfl.GetRadiusAtExtent2(), 0.008);
    // A null member stays in the chain as a null entry, so the third member is still found at
    // index 2.
    EXPECT_EQ(chain[1], nullptr);
    EXPECT_EQ(chain[2]->GetType(), 7);

    // Emptied before each reuse, so that the count that follows covers a single call.
    members.RemoveAll();
    // The counterbore is itself a hole chain, here with two members, the second of which has the
    // plain hole wall as its face.
    dynamic_cast<const CMfgHoleChain&>(*f[2]).GetMfgHoleFeatureList(members);
    ASSERT_EQ(members.GetCount(), 2);
    EXPECT_EQ(FaceIds(members.GetAt(1)->value), Ids({"hole-wall"}));

    members.RemoveAll();
    dynamic_cast<const CMfgHoleChain&>(*f[12]).GetMfgHoleFeatureList(members);
    // A chain without members gives an empty list.
    EXPECT_EQ(members.GetCount(), 0);

    CMfgList<CMfgObject*> blocks;
    dynamic_cast<const CMfgTurnBlockFeature&>(*f[8]).GetBlockFeatures(blocks);
    const std::vector<CMfgObject*> block = Values(blocks);
    ASSERT_EQ(block.size(), 3u);
    // The block's members are features in their own right, with a type, a class and faces; a null
    // among them is kept as in a chain.
    EXPECT_EQ(block[0]->GetType(), 21);
    EXPECT_TRUE(dynamic_cast<const CMfgTurnFeature*>(block[0]) != nullptr);
    EXPECT_EQ(block[1], nullptr);
    EXPECT_EQ(FaceIds(block[2]), Ids({"turn-end"}));
}

// Records in order: simple hole, counterbore, milled feature, partial simple hole wrapping
// pi/4, partial single hole wrapping 0.5 rad, turn block, hole chain.
TEST(RecordSelection, TheProcessChoosesWhichRecordsBecomeFeatures)
{
    // The first four are flags, 0 or 1; minWrapAngle is the smallest angle in radians that a
    // partial hole must wrap around its axis to be taken.
    struct Settings
    {
        int holes;
        int compoundHoles;
        int millingFeatures;
        int partialHoles;
        double minWrapAngle;
    };
    // The turn block, type 29, passes under every setting, and the chain, type 2, only with holes.
    // Compound and partial holes need the holes flag besides their own. Pi/4 is about
    // 0.78539816340: a limit of 0.7853981625 lets in the partial hole that wraps pi/4, giving the
    // second 14, and 0.7853981634 shuts it out. A limit of 0.5 also takes the one that wraps
    // exactly 0.5, type 1, so the limit itself is included.
    const struct
    {
        const char* what;
        Settings settings;
        std::vector<int> types;
    } cases[] = {
        {"nothing asked for", {0, 0, 0, 0, 0.0}, {29}},
        {"holes", {1, 0, 0, 0, 0.0}, {14, 29, 2}},
        {"holes and compound holes", {1, 1, 0, 0, 0.0}, {14, 11, 29, 2}},
        {"compound holes without holes", {0, 1, 0, 0, 0.0}, {29}},
        {"milled features", {0, 0, 1, 0, 0.0}, {7, 29}},
        {"partial holes need their flag", {1, 1, 1, 0, 0.1}, {14, 11, 7, 29, 2}},
        {"partial holes need holes", {0, 0, 1, 1, 0.1}, {7, 29}},
        {"partial holes from just below pi/4", {1, 1, 1, 1, 0.7853981625}, {14, 11, 7, 14, 29, 2}},
        {"partial holes from just above pi/4", {1, 1, 1, 1, 0.7853981634}, {14, 11, 7, 29, 2}},
        {"partial holes from 0.5", {1, 1, 1, 1, 0.5}, {14, 11, 7, 14, 1, 29, 2}},
    };
    KernelScope kernel;
    HostPart part("record-selection.json");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Process and manager are new for each case, so no flag or feature carries over from the
        // one before.
        CMfgAutomaticProcess process;
        process.SetHoleFlag(c.settings.holes);
        process.SetCompHoleFlag(c.settings.compoundHoles);
        process.SetMillingFeatFlag(c.settings.millingFeatures);
        CMfgControls controls;
        // The partial-hole settings reach the process in two steps: into the hole controls, then
        // with these into the CMfgControls that the process is given.
        CMfgHoleControls holes;
        holes.SetRecognisePartialHolesFlag(c.settings.partialHoles);
        holes.SetPartialHoleMinWrapAngle(c.settings.minWrapAngle);
        controls.SetHoleControls(holes);
        process.SetControls(controls);

        CMfgViewManager manager;
        manager.Initialize(part.body(0));
        ASSERT_TRUE(manager.RunProcess(&process));
        CMfgList<CMfgObject*> features;
        manager.GetMfgView()->GetAllFeatures(features);
        std::vector<int> types;
        // The features are dereferenced without a null check, so this part must not contain a null
        // record.
        for (const CMfgObject* feature : Values(features))
            types.push_back(feature->GetType());
        EXPECT_EQ(types, c.types);
    }
}

// The mill-turn process has no feature flags; its hole controls still decide on partial holes.
TEST(RecordSelection, MillTurnRunsTakePartialHolesByTheirControls)
{
    KernelScope kernel;
    HostPart part("machining-features.json");
    const double up[3] = {0, 0, 1}, origin[3] = {0, 0, 0};
    for (const int partialHoles : {0, 1})
    {
        CMfgMillTurnProcess process;
        CMfgList<CMfgMillTurnRegion*> regions;
        process.RecognizeMillTurnRegion(part.body(0), up, origin, regions);
        process.SetRegionList(regions);
        CMfgControls controls;
        CMfgHoleControls holes;
        holes.SetRecognisePartialHolesFlag(partialHoles);
        // Just below pi/4, so a partial hole that wraps pi/4 is large enough and only the flag
        // decides.
        holes.SetPartialHoleMinWrapAngle(0.7853981625);
        controls.SetHoleControls(holes);
        process.SetControls(controls);

        CMfgViewManager manager;
        manager.Initialize(part.body(0));
        ASSERT_TRUE(manager.RunProcess(&process));
        CMfgList<CMfgObject*> features;
        manager.GetMfgView()->GetAllFeatures(features);
        // Switching the flag on adds exactly one feature to the two that the region gives anyway.
        EXPECT_EQ(features.GetCount(), partialHoles ? 3 : 2) << partialHoles;
    }
}

TEST_F(Recognition, MillTurnRegionsFollowTheAxis)
{
    struct Case
    {
        double direction[3];
        double position[3];
        int regions;
    };
    // Position can be any point on the axis, which is why z = 0.5 serves as well as the origin.
    // The direction (1, 0, 0) passes through the origin but is not parallel to the region's axis.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 0.5}, 1}, {{0, 0, -3}, {0, 0, 0}, 1},  // either sense, any length
        {{1, 0, 0}, {0, 0, 0}, 0},   {{0, 0, 1}, {0.1, 0, 0}, 0}, // parallel, but another line
        {{0, 0, 0}, {0, 0, 0}, 0},                                // no axis
    };
    for (const Case& c : cases)
    {
        CMfgMillTurnProcess process;
        CMfgList<CMfgMillTurnRegion*> regions;
        // The return value and the length of the list must agree.
        EXPECT_EQ(process.RecognizeMillTurnRegion(m_part.body(0), c.direction, c.position, regions),
                  c.regions);
        EXPECT_EQ(regions.GetCount(), c.regions);
    }
    CMfgMillTurnProcess process;
    CMfgList<CMfgMillTurnRegion*> regions;
    const double up[3] = {0, 0, 1}, origin[3] = {0, 0, 0};
    // The axis is one that works for body 0; body 1 has no regions to match it.
    EXPECT_EQ(process.RecognizeMillTurnRegion(m_part.body(1), up, origin, regions), 0);
}

TEST_F(Recognition, MillTurnRunRecognisesInItsRegionsAndGivesProfiles)
{
    m_manager.RegisterModelDoc(m_part.document());
    ASSERT_TRUE(m_manager.Initialize(m_part.body(0)));
    const double up[3] = {0, 0, 1}, origin[3] = {0, 0, 0};

    // A run without a region list succeeds and finds nothing, so an empty result alone does not
    // mean failure.
    CMfgMillTurnProcess withoutRegions;
    ASSERT_TRUE(m_manager.RunProcess(&withoutRegions));
    CMfgList<CMfgObject*> features;
    m_manager.GetMfgView()->GetAllFeatures(features);
    EXPECT_EQ(features.GetCount(), 0);

    CMfgMillTurnProcess process;
    CMfgList<CMfgMillTurnRegion*> regions;
    ASSERT_EQ(process.RecognizeMillTurnRegion(m_part.body(0), up, origin, regions), 1);
    // The order matters: regions are recognised, handed back with SetRegionList and then used by
    // the run, and only after that are there profiles to ask for.
    process.SetRegionList(regions);
    FRProfileSegment segment;
    EXPECT_FALSE(process.GetPathProfile(m_part.face(0, "turn-face"), segment)); // before the run
    ASSERT_TRUE(m_manager.RunProcess(&process));
    m_manager.GetMfgView()->GetAllFeatures(features);
    // Only the two features of the region are given, out of the body's 13 records: the turn block,
    // then a simple hole.
    ASSERT_EQ(features.GetCount(), 2);
    EXPECT_EQ(features.GetAt(0)->value->GetType(), 29);
    EXPECT_EQ(features.GetAt(1)->value->GetType(), 14);

    ASSERT_TRUE(process.GetPathProfile(m_part.face(0, "turn-face"), segment));
    EXPECT_EQ(segment.GetCurveType(), FR_CURVE_CIRCULAR_ARC);
    double start[3], end[3], middle[3];
    segment.GetStartPos(start);
    segment.GetEndPos(end);
    segment.GetIntermediatePos(middle);
    EXPECT_EQ(std::vector<double>(start, start + 3), (std::vector<double>{0.02, 0, 0.05}));
    EXPECT_EQ(std::vector<double>(end, end + 3), (std::vector<double>{0.02, 0, 0.06}));
    // The arc's middle lies 0.001 outside the straight line between its ends, which is at x =
    // 0.02, so it was taken from the arc and not averaged from the ends.
    EXPECT_EQ(std::vector<double>(middle, middle + 3), (std::vector<double>{0.021, 0, 0.055}));

    // A straight segment without an intermediate point gets its middle.
    ASSERT_TRUE(process.GetPathProfile(m_part.face(0, "turn-end"), segment));
    EXPECT_EQ(segment.GetCurveType(), FR_CURVE_STRAIGHT);
    segment.GetIntermediatePos(middle);
    EXPECT_EQ(std::vector<double>(middle, middle + 3), (std::vector<double>{0.01, 0, 0.06}));

    // Starts as an arc to show that a face without a profile returns false and leaves the segment
    // as it was.
    FRProfileSegment untouched(FR_CURVE_CIRCULAR_ARC, FRPosition(1, 2, 3), FRPosition(), {});
    EXPECT_FALSE(process.GetPathProfile(m_part.face(0, "top"), untouched));
    EXPECT_EQ(untouched.GetCurveType(), FR_CURVE_CIRCULAR_ARC);
}

TEST_F(Recognition, CopiesShareTheViewUntilTerminate)
{
    RunAutomatic();
    // A copy refers to the same view and does not make its own, so Terminate on either one ends it
    // for both. Running a process after that throws instead of returning false.
    CMfgViewManager copy(m_manager);
    EXPECT_EQ(copy.GetMfgView(), m_manager.GetMfgView());
    copy.Terminate();
    EXPECT_EQ(m_manager.GetMfgView(), nullptr);
    AllFeaturesProcess process;
    EXPECT_THROW(m_manager.RunProcess(&process), FRKernelError);
}

TEST(RecognitionOrder, KernelMustBeInitialisedAndTheViewStarted)
{
    HostPart part("machining-features.json");
    // The count is shared by the whole program and may be above zero when this test starts, so it
    // is brought down to 0 to be sure that Initialize meets an uninitialised kernel.
    while (FRGetInitializeCount() > 0)
        FRUnInitialize();
    CMfgViewManager manager;
    EXPECT_THROW(manager.Initialize(part.body(0)), FRKernelError);
    EXPECT_NE(FRGetLastError().find("not initialised"), std::string::npos);
    FRInitialize();
    AllFeaturesProcess process;
    EXPECT_THROW(manager.RunProcess(&process), FRKernelError); // no body yet
    // A null body is answered with false and no view, whereas a call made in the wrong order
    // throws.
    EXPECT_FALSE(manager.Initialize(nullptr));
    EXPECT_EQ(manager.GetMfgView(), nullptr);
    EXPECT_TRUE(manager.Initialize(part.body(1)));
    EXPECT_TRUE(manager.RunProcess(&process)); // a body without records has no features
    CMfgList<CMfgObject*> features;
    manager.GetMfgView()->GetAllFeatures(features);
    EXPECT_EQ(features.GetCount(), 0);
    // Balances the FRInitialize above, so the count is 0 again when the test ends.
    FRUnInitialize();
}

TEST(RecognitionReferences, TerminatedViewsReleaseTheHostsObjects)
{
    // Taken before the part is loaded, so whatever the part, view, regions or profiles still hold
    // after the block shows up as a difference.
    const LONG before = VortellLiveObjectCount();
    {
        KernelScope kernel;
        HostPart part("machining-features.json");
        CMfgViewManager manager;
        manager.RegisterModelDoc(part.document());
        manager.Initialize(part.body(0));
        CMfgMillTurnProcess process;
        CMfgList<CMfgMillTurnRegion*> regions;
        const double up[3] = {0, 0, 1}, origin[3] = {0, 0, 0};
        process.RecognizeMillTurnRegion(part.body(0), up, origin, regions);
        process.SetRegionList(regions);
        manager.RunProcess(&process);
        // Called while kernel and part are still alive; at the end of the block the locals are
        // destroyed in reverse order, with the kernel scope last.
        manager.Terminate();
    }
    EXPECT_EQ(VortellLiveObjectCount(), before);
}
