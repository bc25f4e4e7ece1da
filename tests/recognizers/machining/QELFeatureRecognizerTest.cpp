#include <QELFeatureRecognizer.h>

#include <DelegatingHost.h>
#include <FRInitialize.h>
#include <FRProfileSegment.h>
#include <HostPart.h>

#include "RecognizerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using qelvane::test::HostPart;
using namespace recognizer_test;

// A recognizer and a fresh document over one body of a part file.
class Recognition
{
public:
    Recognition(const char* file, LONG bodyIndex) : part(file), body(part.body(bodyIndex))
    {
        CComPtr<IModelDoc2> partDocument = part.document();
        document = std::make_unique<QELMTDocument>(partDocument);
        recognizer = std::make_unique<QELFeatureRecognizer>(part.application());
    }

    // The features that the last kernel run left in the recognizer's view.
    int KernelFeatureCount() const
    {
        CMfgList<CMfgObject*> features;
        if (const CMfgFeatureContainer* view = recognizer->GetMfgView())
            view->GetAllFeatures(features);
        return features.GetCount();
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
// no turning axis. Body 3: a counterbore and two partial holes, wrapping pi/4 (wall-a, 0)
// and just below the smallest wrap recognised (wall-b, 1). turned-shafts faces: bottom 0,
// large 1, step 2, small 3, top 4; body 0 has a mill-turn region about its axis and the
// same two partial holes on faces 0 and 4, body 1 only a region about another axis.
const std::vector<FeatureSummary> kMilledBlock = {
    {4, {1, 4}}, {7, {1, 2}}, {14, {3, 1}}, {28, {0}}};
const std::vector<FeatureSummary> kPartialHoles = {{11, {1, 0}}, {14, {0}}};
const std::vector<FeatureSummary> kTurnedShaft = {
    {7, {4}}, {14, {0}}, {21, {1}}, {24, {2, 3}}, {29, {1, 2, 3}}};

const ModeCase kModeCases[] = {
    {"MillingSkipsTorusFeaturesOfTypesNotExempt", "milled-blocks.json", 0, 0, kMilledBlock},
    {"MillTurnWithoutAxisFallsBackToMilling", "milled-blocks.json", 0, 1, kMilledBlock},
    {"MillingTakesCompoundAndWideEnoughPartialHoles", "milled-blocks.json", 3, 0, kPartialHoles},
    {"UnknownModeAddsNothing", "milled-blocks.json", 0, 3, {}},
    // The kernel refuses the records of body 2; its failure is dropped.
    {"KernelFailureInMillingAddsNothing", "milled-blocks.json", 2, 0, {}},
    {"KernelFailureInMillTurnAddsNothing", "milled-blocks.json", 2, 2, {}},
    {"TurnBlockAndItsFeaturesInMode1", "turned-shafts.json", 0, 1, kTurnedShaft},
    {"TurnBlockAndItsFeaturesInMode2", "turned-shafts.json", 0, 2, kTurnedShaft},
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

INSTANTIATE_TEST_SUITE_P(Cases, RecognitionModes, testing::ValuesIn(kModeCases),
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

// turned-shafts body 0: milling reads one record, mill-turn four. The callback's queries
// follow the kernel's notifications: 0 and 1 in the first stage, then the start of the
// features stage and one after each record, then the profiles stage.
struct CancelCase
{
    LONG mode;
    int cancelAtQuery;
    LONG result;
    int kernelFeatures;
};

void PrintTo(const CancelCase& c, std::ostream* out)
{
    *out << "mode " << c.mode << ", cancel at query " << c.cancelAtQuery;
}

class CancelledRecognition : public testing::TestWithParam<CancelCase>
{
};

// However far the kernel got, nothing it found reaches the document; -1 tells that the
// kernel had found something.
TEST_P(CancelledRecognition, AddsNothingOfWhatTheKernelFound)
{
    const CancelCase& c = GetParam();
    Recognition recognition("turned-shafts.json", 0);
    RecordingCallback cancelling(c.cancelAtQuery);
    EXPECT_EQ(recognition.Run(c.mode, &cancelling), c.result);
    EXPECT_EQ(recognition.KernelFeatureCount(), c.kernelFeatures);
    EXPECT_TRUE(recognition.document->getAllFeatures().empty());
    EXPECT_TRUE(recognition.ProfileFaces({0.02, 0, 0}, {0.02, 0, 0.03}).empty());

    // The next recognizer starts without the abort.
    Recognition next("turned-shafts.json", 0);
    RecordingCallback callback;
    EXPECT_EQ(next.Run(c.mode, &callback), 0);
    EXPECT_FALSE(next.document->getAllFeatures().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelledRecognition,
                         testing::Values(CancelCase{0, 0, 0, 0}, CancelCase{0, 2, 0, 0},
                                         CancelCase{0, 3, -1, 1}, CancelCase{0, 4, -1, 1},
                                         CancelCase{2, 1, 0, 0}, CancelCase{2, 4, -1, 2},
                                         CancelCase{2, 7, -1, 3}));

// Delegates to a real host but has no modeller to give.
class HostWithoutModeller final : public qelvane::test::DelegatingHost
{
public:
    HostWithoutModeller(CComPtr<IVortell> host, HRESULT modellerResult)
        : DelegatingHost(std::move(host)), m_modellerResult(modellerResult)
    {
    }

    STDMETHODIMP GetGeometryEngine(IModeler** modeler) override
    {
        *modeler = nullptr;
        return m_modellerResult;
    }

private:
    HRESULT m_modellerResult;
};

// Without a modeller the kernel gets no notification function: the run reports no
// progress and cannot be cancelled, but still recognises.
TEST(QELFeatureRecognizer, AHostWithoutModellerRegistersNoNotification)
{
    const struct
    {
        const char* what;
        bool modeller;
        HRESULT modellerResult;
    } cases[] = {
        {"host with a modeller", true, S_OK},
        {"modeller query fails", false, E_NOTIMPL},
        {"modeller query gives none", false, S_OK},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Recognition recognition("milled-blocks.json", 0);
        HostWithoutModeller withoutModeller(recognition.part.application(), c.modellerResult);
        if (!c.modeller)
            recognition.recognizer =
                std::make_unique<QELFeatureRecognizer>(CComPtr<IVortell>(&withoutModeller));
        RecordingCallback cancelling(1);
        EXPECT_EQ(recognition.Run(0, &cancelling), 0);
        EXPECT_EQ(cancelling.reports, c.modeller ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(recognition.document->getAllFeatures().empty(), c.modeller);
        recognition.recognizer.reset();
        EXPECT_EQ(withoutModeller.References(), 1u);
    }
}

TEST(QELFeatureRecognizer, HoldsOneKernelInitialisationWhileAlive)
{
    const int starts = FRGetInitializeCount();
    {
        HostPart part("milled-blocks.json");
        QELFeatureRecognizer first(part.application());
        QELFeatureRecognizer second(part.application());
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
