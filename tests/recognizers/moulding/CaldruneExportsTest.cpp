#include <CaldruneExports.h>
#include <FRInitialize.h>
#include <HostPart.h>
#include <MouldedParts.h>
#include <RecordingRecognizerCallback.h>
#include <vortell/HostDiagnostics.h>
#include <vortell/VortellApplication.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
using namespace qelvane::test;

// The add-in's check-run object: the recognizers read only its first member.
struct CheckRun
{
    CComPtr<IVortell> host;
};

class CaldruneExportsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HMODULE module = GetModuleHandleW(L"caldrune");
        ASSERT_NE(module, nullptr);
        initialize = reinterpret_cast<RecognizerInitializeFn>(GetProcAddress(module, "Initialize"));
        process =
            reinterpret_cast<RecognizerProcessFn<QELIMDocument>>(GetProcAddress(module, "process"));
        terminate = reinterpret_cast<RecognizerTerminateFn<QELIMDocument>>(
            GetProcAddress(module, "Terminate"));
        isValid = reinterpret_cast<IsValidSheetMetalBodyFn>(
            GetProcAddress(module, "IsValidSheetMetalBody"));
        ASSERT_NE(initialize, nullptr);
        ASSERT_NE(process, nullptr);
        ASSERT_NE(terminate, nullptr);
        ASSERT_NE(isValid, nullptr);
        kernelStarts = FRGetInitializeCount();
    }

    void Process(CComPtr<IVortell> host, CComPtr<IBody> body, IFeatureRecognizerCallback* callback)
    {
        CheckRun run{host};
        process(reinterpret_cast<CComPtr<IVortell>*>(&run), std::addressof(body), 0, &document,
                callback);
    }

    RecognizerInitializeFn initialize = nullptr;
    RecognizerProcessFn<QELIMDocument> process = nullptr;
    RecognizerTerminateFn<QELIMDocument> terminate = nullptr;
    IsValidSheetMetalBodyFn isValid = nullptr;
    QELIMDocument* document = nullptr;
    int kernelStarts = 0;
};

TEST_F(CaldruneExportsTest, TheSampleHousingIsAnalysedAndARunLeavesNothingBehind)
{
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
        EXPECT_EQ(isValid(std::addressof(part), std::addressof(body)), 1);
        EXPECT_EQ(isValid(nullptr, nullptr), 1);

        initialize();
        RecordingRecognizerCallback callback;
        Process(host, body, &callback);
        ASSERT_NE(document, nullptr);
        EXPECT_NEAR(document->GetNominalWallThickness(), 2.5, 1e-9);
        IMViewFeatureList ribs;
        document->GetRibs(ribs);
        EXPECT_EQ(ribs.GetCount(), 2);
        EXPECT_EQ(FRGetInitializeCount(), kernelStarts + 1);
        terminate(&document);
        EXPECT_EQ(document, nullptr);
        EXPECT_EQ(FRGetInitializeCount(), kernelStarts);
    }
    EXPECT_EQ(VortellLiveObjectCount(), hostObjects);
}

TEST_F(CaldruneExportsTest, ACancelledRunLeavesAnEmptyDocumentUntilTerminate)
{
    const HostPart part(MouldedHousing());
    initialize();
    RecordingRecognizerCallback cancelling(0);
    Process(part.application(), part.body(0), &cancelling);
    ASSERT_NE(document, nullptr);
    IMViewWallThickness* analysis = nullptr;
    document->GetWallThickness(analysis);
    EXPECT_EQ(analysis, nullptr);
    terminate(&document);
    EXPECT_EQ(FRGetInitializeCount(), kernelStarts);
}
} // namespace
