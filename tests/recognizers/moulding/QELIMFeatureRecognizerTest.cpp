/*
 * Runs the recognizer directly, without the exports, over the first body of a part built from
 * JSON, and reads ribs, nominal wall and analysis back from the document it was given. Recognition
 * ties part, body, document and recognizer together for one test. A cancelled run and unreadable
 * records both return 0 from process, so these tests judge by what the document lacks. A body
 * without a document is what gives -4.
 */
#include <QELIMFeatureRecognizer.h>

#include <FRInitialize.h>
#include <HostPart.h>
#include <MouldedParts.h>
#include <RecordingRecognizerCallback.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace qelvane::test;
using nlohmann::json;

// A recognizer and a fresh document over the first body of a part.
class Recognition
{
public:
    explicit Recognition(const json& file) : part(file), body(part.body(0))
    {
        CComPtr<IModelDoc2> doc = part.document();
        document = std::make_unique<QELIMDocument>(doc);
        recognizer = std::make_unique<QELIMFeatureRecognizer>(part.application());
    }

    LONG Run(IFeatureRecognizerCallback* callback)
    {
        // The unique_ptr stays the owner; process works on the same document through a plain
        // pointer.
        QELIMDocument* current = document.get();
        return recognizer->process(body, current, 0, callback);
    }

    int Ribs() const
    {
        IMViewFeatureList ribs;
        document->GetRibs(ribs);
        return ribs.GetCount();
    }

    IMViewWallThickness* Analysis() const
    {
        // Starts at null, so a document that leaves the argument alone also reads as having no
        // analysis. The caller does not delete the pointer.
        IMViewWallThickness* analysis = nullptr;
        document->GetWallThickness(analysis);
        return analysis;
    }

    // The order of these members matters: body is taken from part, so part must be initialised
    // first, and destruction runs backwards, so recognizer and document go while the host part
    // still exists.
    HostPart part;
    CComPtr<IBody> body;
    std::unique_ptr<QELIMDocument> document;
    std::unique_ptr<QELIMFeatureRecognizer> recognizer;
};

TEST(QELIMFeatureRecognizer, StoresTheRibsTheNominalWallAndTheAnalysis)
{
    Recognition recognition(MouldedHousing());
    RecordingRecognizerCallback callback;
    EXPECT_EQ(recognition.Run(&callback), 0);
    EXPECT_EQ(recognition.Ribs(), 2);
    EXPECT_NEAR(recognition.document->GetNominalWallThickness(), 2.5, 1e-9);
    ASSERT_NE(recognition.Analysis(), nullptr);
    EXPECT_TRUE(recognition.Analysis()->IsRun());
    // The recognizer keeps the thickness as well as the document, and the two must agree.
    EXPECT_NEAR(recognition.recognizer->GetNominalWallThickness(), 2.5, 1e-9);
    EXPECT_FALSE(recognition.recognizer->IsFRExceptionErrorGenerated());
}

TEST(QELIMFeatureRecognizer, EachRecognitionReportsOnceTheSameStep)
{
    // Both runs share one recognizer and one document, while the callback is new each time. A
    // second list of exactly {4} shows that steps do not add up over runs and that a filled
    // document does not silence the report.
    Recognition recognition(MouldedHousing());
    for (int run = 0; run < 2; ++run)
    {
        RecordingRecognizerCallback callback;
        recognition.Run(&callback);
        EXPECT_EQ(callback.reports, std::vector<int>{4}) << "run " << run;
    }
}

// The recognizer asks before and after the analysis.
class CancelledRecognition : public testing::TestWithParam<int>
{
};

TEST_P(CancelledRecognition, StoresNoRibsNoNominalWallAndNoAnalysis)
{
    Recognition recognition(MouldedHousing());
    // 0 cancels at the first question, before the analysis, and 1 at the second, after it. In the
    // latter case the analysis has been made, yet the document must still end up empty.
    RecordingRecognizerCallback cancelling(GetParam());
    EXPECT_EQ(recognition.Run(&cancelling), 0);
    EXPECT_EQ(recognition.Ribs(), 0);
    EXPECT_EQ(recognition.document->GetNominalWallThickness(), 0.0);
    EXPECT_EQ(recognition.Analysis(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BeforeOrAfterTheAnalysis, CancelledRecognition, testing::Values(0, 1));

TEST(QELIMFeatureRecognizer, WithoutADocumentItAnswersMinusFour)
{
    Recognition recognition(MouldedHousing());
    QELIMDocument* none = nullptr;
    RecordingRecognizerCallback callback;
    EXPECT_EQ(recognition.recognizer->process(recognition.body, none, 0, &callback), -4);
    // A null body is answered with 0 even though the document is missing as well, so -4 needs a
    // body.
    EXPECT_EQ(recognition.recognizer->process(nullptr, none, 0, &callback), 0);
}

TEST(QELIMFeatureRecognizer, RecordsThatCannotBeReadLeaveTheDocumentEmpty)
{
    json file = MouldedHousing();
    // Only the first rib is given a face that cannot be found, yet the other rib is not stored
    // either: one bad record empties the whole result. As process still returns 0, a caller has to
    // ask IsFRExceptionErrorGenerated.
    file["bodies"][0]["recognition"]["moulding"]["ribs"][0]["faces"] = {"nowhere"};
    Recognition recognition(file);
    RecordingRecognizerCallback callback;
    EXPECT_EQ(recognition.Run(&callback), 0);
    EXPECT_TRUE(recognition.recognizer->IsFRExceptionErrorGenerated());
    EXPECT_EQ(recognition.Ribs(), 0);
    EXPECT_EQ(recognition.Analysis(), nullptr);
}

TEST(QELIMDocument, GivesCopiesOfItsRibList)
{
    Recognition recognition(MouldedHousing());
    RecordingRecognizerCallback callback;
    recognition.Run(&callback);
    IMViewFeatureList copy;
    recognition.document->GetRibs(copy);
    ASSERT_EQ(copy.GetCount(), 2);
    IMViewFeature* first = copy.GetAt(0);
    // Emptying the copy leaves the document's list at two entries, but both lists point to the
    // same features: the entry read again equals the one taken from the copy before.
    copy.RemoveAll();
    IMViewFeatureList again;
    recognition.document->GetRibs(again);
    ASSERT_EQ(again.GetCount(), 2);
    EXPECT_EQ(again.GetAt(0), first);

    // Copying a document copies the pointer to the analysis, not the analysis, so both documents
    // give out the same object.
    const QELIMDocument other(*recognition.document);
    EXPECT_EQ(other.GetNominalWallThickness(), 2.5);
    IMViewWallThickness* analysis = nullptr;
    other.GetWallThickness(analysis);
    EXPECT_EQ(analysis, recognition.Analysis());
}

TEST(QELIMFeatureRecognizer, HoldsTheKernelWhileItLives)
{
    // Compared as a difference, so the test does not need the count to start at zero.
    const int before = FRGetInitializeCount();
    {
        Recognition recognition(MouldedHousing());
        EXPECT_EQ(FRGetInitializeCount(), before + 1);
    }
    EXPECT_EQ(FRGetInitializeCount(), before);
}
} // namespace
