#include <QELFeatureRecognizer.h>

#include <FRInitialize.h>
#include <FRProfileSegment.h>

#include "RecognizerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace recognizer_test;

// A recognizer and a fresh document over one body of a part file.
class Recognition
{
public:
    Recognition(const char* file, LONG bodyIndex) : part(file), body(part.Body(bodyIndex))
    {
        document = std::make_unique<QELMTDocument>(part.document);
        recognizer = std::make_unique<QELFeatureRecognizer>(part.host);
    }

    LONG Run(LONG mode, IFeatureRecognizerCallback* callback)
    {
        QELMTDocument* current = document.get();
        return recognizer->process(body, current, mode, callback);
    }

    // The faces (by position) whose stored profile is the straight segment start-end.
    std::vector<LONG> ProfileFaces(FRPosition start, FRPosition end) const
    {
        const FRProfileSegment segment(FR_CURVE_STRAIGHT, start, end, start);
        return FacePositions(body, document->getProfileFaces(&segment));
    }

    HostPart part;
    CComPtr<IBody> body;
    std::unique_ptr<QELMTDocument> document;
    std::unique_ptr<QELFeatureRecognizer> recognizer;
};

struct ModeCase
{
    const char* name;
    const char* file;
    LONG body;
    LONG mode;
    std::vector<FeatureSummary> features;
};

void PrintTo(const ModeCase& modeCase, std::ostream* out)
{
    *out << modeCase.name;
}

// milled-blocks body 0 faces: top 0, floor 1, side 2, wall 3, fillet 4 (toroidal);
// no turning axis. turned-shafts faces: bottom 0, large 1, step 2, small 3, top 4;
// body 0 has a mill-turn region about its axis, body 1 only one about another axis.
const std::vector<FeatureSummary> MilledBlock = {{4, {1, 4}}, {7, {1, 2}}, {14, {3, 1}}, {28, {0}}};
const std::vector<FeatureSummary> TurnedShaft = {
    {7, {4}}, {21, {1}}, {24, {2, 3}}, {29, {1, 2, 3}}};

const ModeCase ModeCases[] = {
    {"MillingSkipsTorusFeaturesOfTypesNotExempt", "milled-blocks.json", 0, 0, MilledBlock},
    {"MillTurnWithoutAxisFallsBackToMilling", "milled-blocks.json", 0, 1, MilledBlock},
    {"UnknownModeAddsNothing", "milled-blocks.json", 0, 3, {}},
    // The kernel refuses the records of body 2; its failure is dropped.
    {"KernelFailureInMillingAddsNothing", "milled-blocks.json", 2, 0, {}},
    {"KernelFailureInMillTurnAddsNothing", "milled-blocks.json", 2, 2, {}},
    {"TurnBlockAndItsFeaturesInMode1", "turned-shafts.json", 0, 1, TurnedShaft},
    {"TurnBlockAndItsFeaturesInMode2", "turned-shafts.json", 0, 2, TurnedShaft},
    {"AxisWithoutMillTurnRegionAddsNothing", "turned-shafts.json", 1, 1, {}},
    {"MillingOfTheShaftWithoutRegion", "turned-shafts.json", 1, 0, {{28, {4}}}},
};

class RecognitionModes : public testing::TestWithParam<ModeCase>
{
};

TEST_P(RecognitionModes, AddsTheFeaturesOfTheMode)
{
    const ModeCase& modeCase = GetParam();
    Recognition recognition(modeCase.file, modeCase.body);
    RecordingCallback callback;
    EXPECT_EQ(recognition.Run(modeCase.mode, &callback), 0);
    EXPECT_EQ(Summarise(*recognition.document, recognition.body), modeCase.features);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecognitionModes, testing::ValuesIn(ModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QELFeatureRecognizer, EveryFaceOfATurnFeatureGetsItsProfileOncePerFeature)
{
    Recognition recognition("turned-shafts.json", 0);
    RecordingCallback callback;
    ASSERT_EQ(recognition.Run(2, &callback), 0);

    // Each face belongs to the block and to one block feature; read either way round.
    EXPECT_EQ(recognition.ProfileFaces({0.02, 0, 0}, {0.02, 0, 0.03}), (std::vector<LONG>{1, 1}));
    EXPECT_EQ(recognition.ProfileFaces({0.01, 0, 0.03}, {0.02, 0, 0.03}),
              (std::vector<LONG>{2, 2}));
    EXPECT_EQ(recognition.ProfileFaces({0.01, 0, 0.03}, {0.01, 0, 0.08}),
              (std::vector<LONG>{3, 3}));
}

TEST(QELFeatureRecognizer, MillingStoresNoProfiles)
{
    Recognition recognition("turned-shafts.json", 1);
    RecordingCallback callback;
    ASSERT_EQ(recognition.Run(0, &callback), 0);
    EXPECT_TRUE(recognition.ProfileFaces({0.02, 0, 0}, {0.02, 0, 0.03}).empty());
}

struct CancelCase
{
    LONG mode;
    int cancelAtQuery;
};

class CancelledRecognition : public testing::TestWithParam<CancelCase>
{
};

TEST_P(CancelledRecognition, ReturnsMinusOneAndAddsNothing)
{
    Recognition recognition("turned-shafts.json", 0);
    RecordingCallback cancelling(GetParam().cancelAtQuery);
    EXPECT_EQ(recognition.Run(GetParam().mode, &cancelling), -1);
    EXPECT_TRUE(recognition.document->getAllFeatures().empty());
    EXPECT_TRUE(recognition.ProfileFaces({0.02, 0, 0}, {0.02, 0, 0.03}).empty());

    // The next recognizer starts without the abort.
    Recognition next("turned-shafts.json", 0);
    RecordingCallback callback;
    EXPECT_EQ(next.Run(GetParam().mode, &callback), 0);
    EXPECT_FALSE(next.document->getAllFeatures().empty());
}

// Queries 0 and 1 fall in the first kernel stage, 4 in a later one.
INSTANTIATE_TEST_SUITE_P(Cases, CancelledRecognition,
                         testing::Values(CancelCase{0, 0}, CancelCase{0, 4}, CancelCase{2, 1},
                                         CancelCase{2, 4}));

TEST(QELFeatureRecognizer, HoldsOneKernelInitialisationWhileAlive)
{
    const int starts = FRGetInitializeCount();
    {
        HostPart part("milled-blocks.json");
        QELFeatureRecognizer first(part.host);
        QELFeatureRecognizer second(part.host);
        EXPECT_EQ(FRGetInitializeCount(), starts + 2);
    }
    EXPECT_EQ(FRGetInitializeCount(), starts);
}

TEST(QELFeatureRecognizer, MillingControls)
{
    CMfgControls controls;
    QELFeatureRecognizer::GetMillControls(controls);

    EXPECT_EQ(controls.GetIsolatedFilletAngle(), 135.0);
    EXPECT_EQ(controls.GetPocketControls().GetRecognizeBaseBodyFlag(), 0);
    EXPECT_EQ(controls.GetPocketControls().GetAllowOpenSlotsWithIslands(), 1);
    EXPECT_EQ(controls.GetPocketControls().GetAllowGenericProtrusions(), 1);
    EXPECT_TRUE(controls.HasBodySenseControls());
    EXPECT_EQ(controls.GetRecognizeFilletsOption(), 1);
    const CMfgHoleControls holes = controls.GetHoleControls();
    EXPECT_EQ(holes.GetRecognisePartialHolesFlag(), 1);
    EXPECT_EQ(holes.GetPartialHoleMinWrapAngle(), 0.7853981625);
    EXPECT_EQ(holes.GetCombineDisconnectedHolesFlag(), 1);
    EXPECT_EQ(holes.GetCombineMatchingCoaxialHolesFlag(), 1);
    EXPECT_EQ(holes.GetGenerateFilletInfoFlag(), 1);
    EXPECT_EQ(holes.GetCoaxialHolesAcrossLayersFlag(), 1);
    EXPECT_EQ(holes.GetCombineSpltHolesFlag(), 1);
}

TEST(QELFeatureRecognizer, MillTurnControls)
{
    CMfgControls controls;
    QELFeatureRecognizer::GetMfgViewControls(controls);

    const CMfgTurnFeatureControls turn = controls.GetTurnControls();
    EXPECT_EQ(turn.GetGroupTurnFeaturesInBlocks(), 1);
    EXPECT_EQ(turn.GetGrooveMaxBaseWidthCheck(), 0.0);
    EXPECT_EQ(turn.GetGrooveMaxBaseWidthIDCheck(), 0.0);
    EXPECT_EQ(turn.GetGrooveMaxBaseWidthODCheck(), 0.0);
    EXPECT_EQ(turn.GetFaceGrooveMaxBaseWidthCheck(), 0.0);
    const CMfgHoleControls holes = controls.GetHoleControls();
    EXPECT_EQ(holes.GetRecogniseSphericalHolesFlag(), 0);
    EXPECT_EQ(holes.GetRecognisePartialHolesFlag(), 1);
    EXPECT_EQ(holes.GetPartialHoleMinWrapAngle(), 0.7853981625);
}
} // namespace
