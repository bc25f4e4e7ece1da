/*
 * Drives the exported functions through whole runs: initialize, process one or more bodies,
 * terminate. The first processing call that finds an active document makes the QELMTDocument,
 * later calls add to it, and each call leaves a recognizer alive until the run is terminated or a
 * new one is initialized. The tests follow this through m_document, the number of live recognizers
 * and the number of live host objects.
 */
#include <FRInitialize.h>
#include <HostPart.h>
#include <RavenstokExports.h>
#include <RecognizerExportsTest.h>
#include <vortell/HostDiagnostics.h>
#include <vortell/HostStart.h>

#include "RecognizerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace
{
using qelvane::test::HostPart;
using namespace recognizer_test;

class RavenstokExportsTest : public RecognizerExportsTest<QELMTDocument>
{
protected:
    RavenstokExportsTest() : RecognizerExportsTest(L"ravenstok") {}

    void SetUp() override
    {
        RecognizerExportsTest::SetUp();
        EXPECT_EQ(m_isValid, nullptr);
    }

    void Process(CComPtr<IVortell> host, CComPtr<IBody> body, LONG mode,
                 IFeatureRecognizerCallback* callback = nullptr)
    {
        // Stands in when a test passes no callback, so processing gets a real one; its reports are
        // dropped on return.
        RecordingCallback quiet;
        RunProcess(host, body, mode, callback ? callback : &quiet);
    }
};

TEST_F(RavenstokExportsTest, MillingModeFillsTheDocumentByTypeCode)
{
    HostPart part("milled-blocks.json");
    m_initialize();
    RecordingCallback callback;
    Process(part.application(), part.body(0), 0, &callback);

    ASSERT_NE(m_document, nullptr);
    // IsEqualObject compares COM identity, so two different interface pointers to one document
    // count as equal.
    EXPECT_TRUE(m_document->getVODoc().IsEqualObject(part.document()));
    // Positions: top 0, floor 1, side 2, wall 3, fillet 4. The type 7 feature on the
    // toroidal fillet is left out, the type 4 one on it is kept.
    EXPECT_EQ(Summarise(*m_document, part.body(0)),
              (std::vector<FeatureSummary>{{4, {1, 4}}, {7, {1, 2}}, {14, {3, 1}}, {28, {0}}}));
    // The recognizer outlives the call that made it and goes only with Terminate.
    EXPECT_EQ(LiveRecognizers(), 1);

    // Three kernel stages make one rising percentage that ends at 100.
    ASSERT_FALSE(callback.reports.empty());
    EXPECT_TRUE(std::is_sorted(callback.reports.begin(), callback.reports.end()));
    EXPECT_EQ(callback.reports.back(), 100);

    Terminate();
    EXPECT_EQ(m_document, nullptr);
    EXPECT_EQ(LiveRecognizers(), 0);
}

TEST_F(RavenstokExportsTest, TwoBodiesFillOneDocumentThroughTwoRecognizers)
{
    HostPart part("milled-blocks.json");
    m_initialize();
    Process(part.application(), part.body(0), 0);
    QELMTDocument* const first = m_document;
    Process(part.application(), part.body(1), 0);

    EXPECT_EQ(m_document, first);
    EXPECT_EQ(LiveRecognizers(), 2);
    EXPECT_EQ(m_document->getFeatures(14).size(), 1u);
    EXPECT_EQ(m_document->getFeatures(6).size(), 1u);
    EXPECT_EQ(m_document->getFeatures(8).size(), 1u);
    // Body 0 gives four features, of types 4, 7, 14 and 28, and body 1 adds one each of types 6
    // and 8.
    EXPECT_EQ(m_document->getAllFeatures().size(), 6u);

    Terminate();
    EXPECT_EQ(LiveRecognizers(), 0);
}

TEST_F(RavenstokExportsTest, TerminateWithoutADocumentStillDeletesTheRecognizers)
{
    HostPart part("milled-blocks.json");
    m_initialize();
    Process(part.application(), part.body(0), 0);
    // Clears m_document and takes over the object, so Terminate sees no document while the test
    // still frees it.
    std::unique_ptr<QELMTDocument> kept(std::exchange(m_document, nullptr));

    Terminate();
    EXPECT_EQ(m_document, nullptr);
    EXPECT_EQ(LiveRecognizers(), 0);
}

TEST_F(RavenstokExportsTest, InitializeDeletesWhatARunWithoutTerminateLeft)
{
    HostPart part("milled-blocks.json");
    Process(part.application(), part.body(0), 0);
    Process(part.application(), part.body(1), 0);
    ASSERT_EQ(LiveRecognizers(), 2);
    std::unique_ptr<QELMTDocument> kept(std::exchange(m_document, nullptr));

    // No Terminate came before, so the two recognizers of the earlier calls are still there for
    // this call to delete.
    m_initialize();
    EXPECT_EQ(LiveRecognizers(), 0);
}

TEST_F(RavenstokExportsTest, WithoutAnActiveDocumentNothingIsMade)
{
    HostPart part("milled-blocks.json");
    // This host has no part opened in it; the body passed along comes from another host.
    CComPtr<IVortell> emptyHost;
    ASSERT_EQ(CreateVortellApplication(&emptyHost), S_OK);

    m_initialize();
    Process(emptyHost, part.body(0), 0);
    EXPECT_EQ(m_document, nullptr);
    EXPECT_EQ(LiveRecognizers(), 0);

    Process(nullptr, part.body(0), 0);
    EXPECT_EQ(m_document, nullptr);
    EXPECT_EQ(LiveRecognizers(), 0);
    Terminate();
}

TEST_F(RavenstokExportsTest, ACancelledRunLeavesNothingBehindAfterTerminate)
{
    // Counted before the part is opened. The inner block closes the part again, so the final count
    // can be compared directly.
    const LONG hostObjects = VortellLiveObjectCount();
    {
        HostPart part("turned-shafts.json");
        m_initialize();
        for (LONG mode : {0, 2})
        {
            // Query 3 follows the first feature record, so in both modes the kernel has already
            // found something when the run is cancelled.
            RecordingCallback cancelling(3);
            Process(part.application(), part.body(0), mode, &cancelling);
        }
        ASSERT_NE(m_document, nullptr);
        // The document exists even though both runs were cancelled, but it holds no features.
        EXPECT_TRUE(m_document->getAllFeatures().empty());
        EXPECT_EQ(LiveRecognizers(), 2);
        Terminate();
        EXPECT_EQ(m_document, nullptr);
        EXPECT_EQ(LiveRecognizers(), 0);
    }
    EXPECT_EQ(VortellLiveObjectCount(), hostObjects);
}

TEST_F(RavenstokExportsTest, ACompletedRunReleasesEveryHostObject)
{
    const LONG hostObjects = VortellLiveObjectCount();
    {
        HostPart part("turned-shafts.json");
        m_initialize();
        // Mill-turn stores face profiles as well as features and milling only features, so both
        // kinds of content must be released.
        Process(part.application(), part.body(0), 2);
        Process(part.application(), part.body(1), 0);
        ASSERT_NE(m_document, nullptr);
        EXPECT_FALSE(m_document->getAllFeatures().empty());
        Terminate();
    }
    EXPECT_EQ(VortellLiveObjectCount(), hostObjects);
}
} // namespace
