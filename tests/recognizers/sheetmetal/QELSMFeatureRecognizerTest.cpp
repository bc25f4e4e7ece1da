/*
 * Runs QELSMFeatureRecognizer over parts described in JSON and reads the outcome from the document
 * it fills. Recognition holds the part, one body, an empty document and the recognizer; Run makes
 * the process call and Count queries the document afterwards. The tests expect 0 from process for
 * success, cancellation, kernel failure and unsuitable bodies alike, so stored features, thickness
 * and the exception flag tell these apart.
 */
#include <QELSMFeatureRecognizer.h>

#include <FRInitialize.h>
#include <HostPart.h>

#include "SheetMetalTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
using namespace sheetmetal_test;
using nlohmann::json;

// A recognizer and a fresh document over one body of a part.
class Recognition
{
public:
    explicit Recognition(const json& file, int bodyIndex = 0)
        : part(file), body(part.body(bodyIndex))
    {
        CComPtr<IModelDoc2> doc = part.document();
        document = std::make_unique<QELSMDocument>(doc);
        recognizer = std::make_unique<QELSMFeatureRecognizer>(part.application());
    }

    LONG Run(IFeatureRecognizerCallback* callback)
    {
        QELSMDocument* current = document.get();
        return recognizer->process(body, current, 0, callback);
    }

    int Count(SMFRFeatureType type) const
    {
        std::vector<const SMFRFeature*> features;
        return document->GetFeatures(type, features);
    }

    // The part comes first because the body is taken from it during construction. Destruction runs
    // in reverse, so the recognizer goes before the document, the body and the part.
    HostPart part;
    CComPtr<IBody> body;
    std::unique_ptr<QELSMDocument> document;
    std::unique_ptr<QELSMFeatureRecognizer> recognizer;
};

TEST(QELSMFeatureRecognizer, StoresTheFeaturesAndTheThicknessAtTheBaseFace)
{
    Recognition recognition(BentBracket());
    RecordingCallback callback;
    EXPECT_EQ(recognition.Run(&callback), 0);

    EXPECT_EQ(recognition.Count(SMFR_HOLE), 3);
    EXPECT_EQ(recognition.Count(SMFR_COUNTERSUNK_HOLE), 1);
    EXPECT_EQ(recognition.Count(SMFR_COUNTERBORE_HOLE), 1);
    EXPECT_EQ(recognition.Count(SMFR_WALL), 2);
    EXPECT_EQ(recognition.Count(SMFR_CYLINDRICAL_BEND), 1);
    EXPECT_EQ(recognition.Count(SMFR_EDGE_FLANGE), 1);
    EXPECT_EQ(recognition.Count(SMFR_OPEN_HEM), 1);
    // Run passes no thickness in, so the recognizer works this one out, and it is compared with a
    // tolerance.
    EXPECT_NEAR(recognition.document->GetSheetMetalThickness(MOD_BODY(recognition.body)), 0.002,
                1e-12);
    EXPECT_FALSE(recognition.recognizer->IsFRExceptionErrorGenerated());

    // Three kernel stages make one rising percentage that ends at 100.
    ASSERT_FALSE(callback.reports.empty());
    // Equal neighbours count as sorted, so a repeated percentage passes, but a stage that falls
    // back to a lower value fails.
    EXPECT_TRUE(std::ranges::is_sorted(callback.reports));
    EXPECT_EQ(callback.reports.back(), 100);
}

TEST(QELSMFeatureRecognizer, LouversAndLancesAreNotRecognised)
{
    json bracket = BentBracket();
    auto& records = bracket["bodies"][0]["recognition"]["sheetMetal"]["features"];
    records.push_back({{"type", 7}, {"top", {"webTop"}}});
    records.push_back({{"type", 35}, {"top", {"webTop"}}});
    Recognition recognition(bracket);
    RecordingCallback callback;
    recognition.Run(&callback);
    EXPECT_EQ(recognition.Count(SMFR_LOUVER), 0);
    EXPECT_EQ(recognition.Count(SMFR_LANCE), 0);
    // The two walls show that the run itself worked, since a failed run would also give zero
    // louvers and lances.
    EXPECT_EQ(recognition.Count(SMFR_WALL), 2);
}

TEST(QELSMFeatureRecognizer, ACancelledRecognitionAddsNoFeatures)
{
    Recognition recognition(BentBracket());
    RecordingCallback cancelling(3);
    EXPECT_EQ(recognition.Run(&cancelling), 0);
    // A full run over this bracket stores two walls and three holes, so zero for both means that
    // nothing partial was kept.
    EXPECT_EQ(recognition.Count(SMFR_WALL), 0);
    EXPECT_EQ(recognition.Count(SMFR_HOLE), 0);
    EXPECT_EQ(recognition.document->GetSheetMetalThickness(MOD_BODY(recognition.body)), 0.0);
}

TEST(QELSMFeatureRecognizer, AKernelFailureLeavesTheBodyOut)
{
    json bracket = BentBracket();
    // Just the record at index 1 is broken, yet the walls from other records are missing too: one
    // bad record drops the whole body, thickness included.
    bracket["bodies"][0]["recognition"]["sheetMetal"]["features"][1]["lateral"] = {"nowhere"};
    Recognition recognition(bracket);
    RecordingCallback callback;
    EXPECT_EQ(recognition.Run(&callback), 0);
    EXPECT_TRUE(recognition.recognizer->IsFRExceptionErrorGenerated());
    EXPECT_EQ(recognition.Count(SMFR_WALL), 0);
    EXPECT_EQ(recognition.document->GetSheetMetalThickness(MOD_BODY(recognition.body)), 0.0);
}

TEST(QELSMFeatureRecognizer, ABodyWithoutAPlanarFaceOrOppositeFaceAddsNothing)
{
    json ball = PartBuilder().Json();
    ball["bodies"] = {
        {{"edges", json::array()},
         {"faces",
          {{{"id", "s"},
            {"area", 1},
            {"surface", {{"kind", "sphere"}, {"centre", {0, 0, 0}}, {"radius", 1}}}}}}}};
    // Each of the two bodies still carries a feature record, so the empty result does not come
    // from empty recognition data.
    ball["bodies"][0]["recognition"]["sheetMetal"]["features"] = {{{"type", 3}, {"top", {"s"}}}};
    // One plane of a thickness-less sheet: no face lies opposite it.
    PartBuilder sheet;
    sheet.AddBody().Plane(
        "a", {0, 0, 1},
        {{0, 0, 0},
         {LoopStep::Line({1, 0, 0}), LoopStep::Line({1, 1, 0}), LoopStep::Line({0, 0, 0})}});
    json lone = sheet.Json();
    lone["bodies"][0]["recognition"]["sheetMetal"]["features"] = {{{"type", 3}, {"top", {"a"}}}};

    for (const json& file : {ball, lone})
    {
        Recognition recognition(file);
        RecordingCallback callback;
        EXPECT_EQ(recognition.Run(&callback), 0);
        EXPECT_EQ(recognition.Count(SMFR_WALL), 0);
        // Unlike a kernel failure, an unsuitable body is an ordinary outcome and leaves the flag
        // unset.
        EXPECT_FALSE(recognition.recognizer->IsFRExceptionErrorGenerated());
    }
}

TEST(QELSMFeatureRecognizer, HoldsTheKernelWhileItLives)
{
    // Comparing with the starting count, not with zero, keeps other holders from disturbing the
    // test. The count is one higher before Run is called, so construction takes the hold, and the
    // inner scope makes destruction give it back before the last check.
    const int before = FRGetInitializeCount();
    {
        Recognition recognition(PlateWithHole());
        EXPECT_EQ(FRGetInitializeCount(), before + 1);
        RecordingCallback callback;
        recognition.Run(&callback);
        EXPECT_EQ(recognition.Count(SMFR_HOLE), 1);
    }
    EXPECT_EQ(FRGetInitializeCount(), before);
}
} // namespace
