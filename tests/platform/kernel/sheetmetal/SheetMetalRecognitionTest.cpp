/*
 * Runs the feature recognizer over the bent bracket and checks what comes out: the order of the
 * features, their faces and links, their measures, and how a run reports progress or is stopped.
 * The features come from records in the part's JSON, which some tests alter before building the
 * HostPart. The fixture starts the kernel and registers a callback that logs to shared static
 * state. Its helper creates the manager, applies the type flags, runs the recognition and hands
 * back the list. A manager must be given its flags before the run, and its features are read after
 * it.
 */
#include <FRInitialize.h>
#include <FRKernelError.h>
#include <HostPart.h>
#include <SMFRBend.h>
#include <SMFRCallBack.h>
#include <SMFREdgeFlange.h>
#include <SMFRHole.h>
#include <SMFRRecogManager.h>
#include <SheetMetalParts.h>

#include "../ExpectNear.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace qelvane::test;
using nlohmann::json;

// The kernel started for the life of a test, as a recognizer holds it.
class KernelStarted
{
public:
    KernelStarted() { FRInitialize(); }
    // Being a destructor, this also runs when an ASSERT returns early or an exception leaves the
    // test, so the kernel does not stay started for the next one.
    ~KernelStarted() { FRUnInitialize(); }
};

// The notifications of the runs, and when to stop one.
struct Notifications
{
    // Static because the callback is a plain function and has no object to write to. The state
    // therefore outlives a test, and SetUp has to reset it.
    static inline std::vector<std::pair<int, int>> s_seen;
    // Counts notifications from 1, so -1 matches no count and the run goes to its end.
    static inline int s_stopAt = -1;

    // Returning 0 asks the recognizer to stop and 1 lets it go on. The notification that stops the
    // run is logged first, so it is included in s_seen.
    static unsigned char Record(SMFRCallBack notification)
    {
        s_seen.emplace_back(notification.GetStage(), notification.GetPercentage());
        return static_cast<int>(s_seen.size()) == s_stopAt ? 0 : 1;
    }
};

class SheetMetalRecognition : public testing::Test
{
protected:
    void SetUp() override
    {
        Notifications::s_seen.clear();
        Notifications::s_stopAt = -1;
        smfr_register_notifications(&Notifications::Record);
    }
    // Takes the callback out again, so runs outside this fixture do not write to the shared log.
    void TearDown() override { smfr_register_notifications(nullptr); }

    // Recognises the body's features; the manager keeps them.
    std::vector<SMFRFeature*> Recognise(const HostPart& part, int bodyIndex = 0)
    {
        // A further call replaces the manager, so use the returned pointers only until then and
        // within the test.
        m_manager = std::make_unique<SMFRRecogManager>(MOD_BODY(part.body(bodyIndex)),
                                                       MOD_FACE(part.face(bodyIndex, "webTop")));
        // The flags go in before the run and in their listed order. The clue lists are empty, as
        // only the flag matters here.
        for (const auto& [type, flag] : m_typeFlags)
            EXPECT_TRUE(m_manager->SetClueFaces(type, flag, MODENT_LIST()).ok());
        // The bracket's sheet is 0.002 thick. A stopped run still has to report success here,
        // since the stop test goes through this helper too.
        EXPECT_TRUE(m_manager->RecognizeFeatures(0.002).ok());
        SMFRFeatureList list;
        EXPECT_TRUE(m_manager->GetRecognizedFeatures(list).ok());
        std::vector<SMFRFeature*> features;
        for (int i = 0; i < list.GetCount(); ++i)
            features.push_back(list.GetAt(i));
        return features;
    }

    // A null entry becomes -1, which keeps its position visible in the comparison.
    static std::vector<int> Types(const std::vector<SMFRFeature*>& features)
    {
        std::vector<int> types;
        for (const SMFRFeature* feature : features)
            types.push_back(feature ? feature->GetType() : -1);
        return types;
    }

    // Declared before the manager, so it is destroyed after it: members go in reverse order, and
    // the manager is gone before the kernel shuts down.
    KernelStarted m_kernel;
    std::vector<std::pair<int, int>> m_typeFlags;
    std::unique_ptr<SMFRRecogManager> m_manager;
};

// The side is a pointer to a member function, so one helper reads the top entities and the lateral
// ones. The order of the list is kept, and the comparisons depend on it.
std::vector<IUnknown*> Entities(const SMFRFeature* feature,
                                void (SMFRFeature::*side)(SMFREntityList&) const)
{
    SMFREntityList list;
    (feature->*side)(list);
    std::vector<IUnknown*> entities;
    for (int i = 0; i < list.GetCount(); ++i)
        entities.push_back(list.GetAt(i)->GetEntity());
    return entities;
}

std::vector<SMFRFeature*> Listed(const SMFRFeatureList& list)
{
    std::vector<SMFRFeature*> features;
    for (int i = 0; i < list.GetCount(); ++i)
        features.push_back(list.GetAt(i));
    return features;
}

TEST_F(SheetMetalRecognition, TheRecordsGiveTheFeaturesInOrderWithTheirEntitiesAndLinks)
{
    const HostPart part(BentBracket());
    const std::vector<SMFRFeature*> features = Recognise(part);
    // The indices used below, and in the tests that follow, are positions in this list: 0 is the
    // web, 1 to 4 its holes, 5 the flange, 6 the hole in it, 7 the hem and 8 a bend.
    EXPECT_EQ(Types(features), (std::vector<int>{3, 34, 34, 41, 42, 11, 34, 12, 4, 3}));

    const SMFRFeature* web = features[0];
    EXPECT_EQ(Entities(web, &SMFRFeature::GetTopEntities),
              (std::vector<IUnknown*>{part.face(0, "webTop")}));
    EXPECT_EQ(Entities(web, &SMFRFeature::GetLateralEntities),
              (std::vector<IUnknown*>{part.face(0, "sideA"), part.face(0, "sideB")}));
    SMFRFeatureList children;
    web->GetChildFeatures(children);
    EXPECT_EQ(Listed(children),
              (std::vector<SMFRFeature*>{features[1], features[2], features[3], features[4]}));
    SMFRFeatureList supports;
    // The hole in the flange points back to the flange that carries it, the reverse of the parent
    // to child link checked above.
    static_cast<const SMFRHole*>(features[6])->GetSupportFeatures(supports);
    EXPECT_EQ(Listed(supports), (std::vector<SMFRFeature*>{features[5]}));

    // IsAKindOf accepts a more general type, IsATypeOf only the feature's own. The countersunk
    // hole is thus a kind of hole without having the type of a plain one.
    EXPECT_TRUE(features[3]->IsAKindOf(SMFR_HOLE));
    EXPECT_FALSE(features[3]->IsATypeOf(SMFR_HOLE));
    EXPECT_TRUE(features[7]->IsAKindOf(SMFR_EDGE_FLANGE));
    EXPECT_FALSE(features[8]->IsAKindOf(SMFR_EDGE_FLANGE));
}

TEST_F(SheetMetalRecognition, HolesAreMeasuredOnTheGeometry)
{
    const HostPart part(BentBracket());
    const std::vector<SMFRFeature*> features = Recognise(part);
    const auto* h1 = static_cast<const SMFRHole*>(features[1]);
    EXPECT_NEAR(h1->GetHoleRadius(), 0.0025, 1e-12);
    EXPECT_EQ(h1->GetStartSupportFace(), part.face(0, "webTop").p);
    EXPECT_EQ(h1->GetEndSupportFace(), part.face(0, "webBottom").p);
    double position[3], axis[3];
    h1->GetAxisPos(position);
    h1->GetHoleAxis(axis);
    // The axis starts on the web's top face, at z = 0.002, and points down into the sheet, which
    // agrees with webTop as start support and webBottom as end support.
    ExpectNear(FRPosition(position), FRPosition(0.015, 0.008, 0.002), 1e-12);
    ExpectNear(FRVector(axis), FRVector(0, 0, -1), 1e-12);

    const auto* countersunk = static_cast<const SMFRCounterSunkHole*>(features[3]);
    EXPECT_NEAR(countersunk->GetHoleRadius(), 0.0025, 1e-12);
    EXPECT_NEAR(countersunk->GetSinkRadius(), 0.004, 1e-12);
    const auto* counterbore = static_cast<const SMFRCounterBoreHole*>(features[4]);
    EXPECT_NEAR(counterbore->GetHoleRadius(), 0.002, 1e-12);
    EXPECT_NEAR(counterbore->GetBoreRadius(), 0.004, 1e-12);

    // Drilled through the flange, across the part.
    const auto* flangeHole = static_cast<const SMFRHole*>(features[6]);
    flangeHole->GetAxisPos(position);
    flangeHole->GetHoleAxis(axis);
    ExpectNear(FRPosition(position), FRPosition(0.065, 0.02, 0.02), 1e-12);
    ExpectNear(FRVector(axis), FRVector(-1, 0, 0), 1e-12);
}

TEST_F(SheetMetalRecognition, BendsAndFlangesGiveTheirInsideRadius)
{
    // The two extra records are appended after the ten existing ones and become features 10 and
    // 11, so the indices of the others stay valid.
    json bracket = BentBracket();
    // A countersink's cone, read as a conical bend, narrows to the drilled radius.
    bracket["bodies"][0]["recognition"]["sheetMetal"]["features"].push_back(
        {{"type", 5}, {"top", {"cs1.sink"}}});
    // A flange without a curved face has no bend radius.
    bracket["bodies"][0]["recognition"]["sheetMetal"]["features"].push_back(
        {{"type", 13}, {"top", {"returnOuter"}}});
    const HostPart part(bracket);
    const std::vector<SMFRFeature*> features = Recognise(part);
    EXPECT_NEAR(static_cast<const SMFREdgeFlange*>(features[5])->GetBendRadius(), 0.003, 1e-12);
    EXPECT_NEAR(static_cast<const SMFROpenHemFlange*>(features[7])->GetBendRadius(), 0.001, 1e-12);
    EXPECT_NEAR(static_cast<const SMFRCylindricalBend*>(features[8])->GetBendRadius(), 0.001,
                1e-12);
    EXPECT_NEAR(static_cast<const SMFRConicalBend*>(features[10])->GetMinorBendRadius(), 0.0025,
                1e-12);
    // Compared exactly, since this is the value given for no radius and not a measured one.
    EXPECT_EQ(static_cast<const SMFRClosedHemFlange*>(features[11])->GetBendRadius(), 0.0);
}

TEST_F(SheetMetalRecognition, TypesLeftOutAreNotRecognisedAndTheirLinksGo)
{
    // The later flag for a type wins: holes are switched off and on again, so all three of type 34
    // remain. Both walls and the countersunk hole drop out, which takes the list from ten features
    // to seven.
    m_typeFlags = {{SMFR_HOLE, 0}, {SMFR_HOLE, 1}, {SMFR_WALL, 0}, {SMFR_COUNTERSUNK_HOLE, 0}};
    const HostPart part(BentBracket());
    const std::vector<SMFRFeature*> features = Recognise(part);
    EXPECT_EQ(Types(features), (std::vector<int>{34, 34, 42, 11, 34, 12, 4}));
    SMFRFeatureList supports;
    static_cast<const SMFRHole*>(features[0])->GetSupportFeatures(supports);
    EXPECT_EQ(supports.GetCount(), 0) << "its wall was left out";
}

TEST_F(SheetMetalRecognition, ANullRecordStaysANullEntry)
{
    json bracket = BentBracket();
    // Replaces the bend at index 8. The wall behind it has to stay at index 9, so the null is kept
    // as an entry and not skipped.
    bracket["bodies"][0]["recognition"]["sheetMetal"]["features"][8] = nullptr;
    const HostPart part(bracket);
    EXPECT_EQ(Types(Recognise(part)), (std::vector<int>{3, 34, 34, 41, 42, 11, 34, 12, -1, 3}));
}

TEST_F(SheetMetalRecognition, ThicknessIsTheDistanceToTheOppositeFace)
{
    const HostPart part(BentBracket());
    // ComputeThickness is asked directly, without a recognition run before it.
    SMFRRecogManager manager(MOD_BODY(part.body(0)), MOD_FACE(part.face(0, "webTop")));
    struct Case
    {
        const char* base;
        const char* opposite;
    };
    for (const Case c : {Case{"webTop", "webBottom"}, Case{"leftOuter", "leftInner"},
                         Case{"returnEnd", nullptr}, Case{"hemInner", nullptr}})
    {
        MODENT_LIST opposite;
        double thickness = 0.0;
        const FROutcome outcome =
            manager.ComputeThickness(MOD_FACE(part.face(0, c.base)), opposite, thickness);
        // A null opposite in the table means that the call must fail. The outputs are then not
        // looked at.
        ASSERT_EQ(outcome.ok(), c.opposite != nullptr) << c.base;
        if (c.opposite == nullptr)
            continue;
        EXPECT_NEAR(thickness, 0.002, 1e-12) << c.base;
        // Must stop the test on a mismatch, because the next line reads the first entry.
        ASSERT_EQ(opposite.count(), 1) << c.base;
        EXPECT_EQ(opposite[0], static_cast<IUnknown*>(part.face(0, c.opposite).p)) << c.base;
    }
}

TEST_F(SheetMetalRecognition, ProgressRunsThroughThreeStagesToTheirEnd)
{
    const HostPart part(BentBracket());
    Recognise(part);
    std::vector<std::pair<int, int>> ends;
    int stage = 0;
    for (const auto& [at, percent] : Notifications::s_seen)
    {
        // No stage is numbered 0, so the first notification also counts as a change and has to
        // start at 0.
        if (at != stage)
        {
            EXPECT_EQ(percent, 0) << "stage " << at << " starts at 0";
            stage = at;
        }
        if (percent == 100)
            ends.emplace_back(at, percent);
    }
    // Demands one 100 from each stage, in order. A stage that is missing, cut short or reports its
    // end twice changes the list.
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{1, 100}, {2, 100}, {3, 100}}));
}

TEST_F(SheetMetalRecognition, AStoppedRunKeepsWhatItRecognisedBeforeTheStop)
{
    const HostPart part(BentBracket());
    // Stage 1 notifies 0 and 100, stage 2 its start and then a tenth per record.
    Notifications::s_stopAt = 5;
    const std::vector<SMFRFeature*> features = Recognise(part);
    EXPECT_EQ(Types(features), (std::vector<int>{3, 34}));
    // No notification may follow the one that asked for the stop.
    EXPECT_EQ(Notifications::s_seen.size(), 5u);
}

TEST_F(SheetMetalRecognition, TerminateDeletesTheFeatures)
{
    const HostPart part(BentBracket());
    Recognise(part);
    EXPECT_TRUE(m_manager->Terminate(MOD_BODY(part.body(0))).ok());
    SMFRFeatureList features;
    m_manager->GetRecognizedFeatures(features);
    EXPECT_EQ(features.GetCount(), 0);
    // A null body is accepted, even though the features are already gone.
    EXPECT_TRUE(m_manager->Terminate(MOD_BODY()).ok());
}

// Does not use the fixture, because that would have started the kernel before the first check.
TEST(SheetMetalRecognitionErrors, RecognitionNeedsTheKernelAndAThickness)
{
    const HostPart part(BentBracket());
    SMFRRecogManager manager(MOD_BODY(part.body(0)), MOD_FACE(part.face(0, "webTop")));
    // A kernel that is not started raises an exception, whereas the bad arguments below come back
    // as a failed outcome.
    EXPECT_THROW(manager.RecognizeFeatures(0.002), FRKernelError);
    const KernelStarted kernel;
    EXPECT_FALSE(manager.RecognizeFeatures(0.0).ok());
    // A clue list with a face in it is refused, even with the flag that lets the type through. The
    // fixture's empty lists are accepted.
    EXPECT_FALSE(manager
                     .SetClueFaces(SMFR_HOLE, 1,
                                   [&]
                                   {
                                       MODENT_LIST clues;
                                       clues.add(part.face(0, "webTop"));
                                       return clues;
                                   }())
                     .ok());
}
} // namespace
