/*
 * Takes the caldrune exports through a whole session: initialize, process a body, read the
 * document that appears in m_document, terminate. The fixture's base supplies the entry points,
 * the document pointer and the kernel count that serves as the baseline. Results may be read only
 * between processing and Terminate, and both a full and a cancelled run must bring the kernel
 * count back to the baseline.
 */
#include <CaldruneExports.h>
#include <FRInitialize.h>
#include <HostPart.h>
#include <MouldedParts.h>
#include <RecognizerExportsTest.h>
#include <RecordingRecognizerCallback.h>
#include <vortell/HostDiagnostics.h>
#include <vortell/HostStart.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
using namespace qelvane::test;

class CaldruneExportsTest : public RecognizerExportsTest<QELIMDocument>
{
protected:
    CaldruneExportsTest() : RecognizerExportsTest(L"caldrune") {}

    void SetUp() override
    {
        RecognizerExportsTest::SetUp();
        // A fatal failure in SetUp makes the test body be skipped, so no test calls a null entry
        // point.
        ASSERT_NE(m_isValid, nullptr);
    }

    void Process(CComPtr<IVortell> host, CComPtr<IBody> body, IFeatureRecognizerCallback* callback)
    {
        RunProcess(host, body, 0, callback);
    }
};

TEST_F(CaldruneExportsTest, TheSampleHousingIsAnalysedAndARunLeavesNothingBehind)
{
    // Counted before the host exists and compared once the inner block has released host, part and
    // body, so a reference kept by the run would show as a higher count.
    const LONG hostObjects = VortellLiveObjectCount();
    {
        CComPtr<IVortell> host;
        ASSERT_EQ(CreateVortellApplication(&host), S_OK);
        CComPtr<IModelDoc2> part;
        const std::filesystem::path file =
            std::filesystem::path(QELVANE_SOURCE_DIR) / "examples" / "moulded-housing.json";
        ASSERT_EQ(host->OpenPart(file.wstring().c_str(), &part), S_OK);
        CComPtr<IBody> body;
        CComQIPtr<IVoPartDoc>(part)->GetBody(0, &body);
        // CComPtr overloads & to give the address of the raw pointer it holds; std::addressof
        // gives the address of the smart pointer itself.
        EXPECT_EQ(m_isValid(std::addressof(part), std::addressof(body)), 1);
        // Null arguments are accepted too, so an answer of 1 does not promise a body to process.
        EXPECT_EQ(m_isValid(nullptr, nullptr), 1);

        m_initialize();
        RecordingRecognizerCallback callback;
        Process(host, body, &callback);
        ASSERT_NE(m_document, nullptr);
        EXPECT_NEAR(m_document->GetNominalWallThickness(), 2.5, 1e-9);
        IMViewFeatureList ribs;
        m_document->GetRibs(ribs);
        EXPECT_EQ(ribs.GetCount(), 2);
        EXPECT_EQ(FRGetInitializeCount(), m_kernelStarts + 1);
        Terminate();
        EXPECT_EQ(m_document, nullptr);
        EXPECT_EQ(FRGetInitializeCount(), m_kernelStarts);
    }
    EXPECT_EQ(VortellLiveObjectCount(), hostObjects);
}

TEST_F(CaldruneExportsTest, ACancelledRunLeavesAnEmptyDocumentUntilTerminate)
{
    const HostPart part(MouldedHousing());
    m_initialize();
    RecordingRecognizerCallback cancelling(0);
    Process(part.application(), part.body(0), &cancelling);
    // A cancelled run still makes a document, which holds no analysis, so the session has to be
    // terminated as after a full run.
    ASSERT_NE(m_document, nullptr);
    IMViewWallThickness* analysis = nullptr;
    m_document->GetWallThickness(analysis);
    EXPECT_EQ(analysis, nullptr);
    Terminate();
    EXPECT_EQ(FRGetInitializeCount(), m_kernelStarts);
}
} // namespace
