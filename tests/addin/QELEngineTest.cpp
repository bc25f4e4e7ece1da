// The engine's connection on its own, against the stand-in host: what it answers and
// which type-library version its event sinks are given.
#include <QELEngine.h>

#include <CLangResourceScope.h>
#include <afxwin.h>
#include <vortell/DocumentControl.h>
#include <vortell/HostControl.h>

#include <gtest/gtest.h>

namespace
{
class QELEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CComObject<QELEngine>::CreateInstance(&m_engine), S_OK);
        m_engine->AddRef();
    }
    void TearDown() override
    {
        // Null when the last test has already released the engine itself.
        if (m_engine != nullptr)
            m_engine->Release();
    }

    CComPtr<IVortell> Host(const std::wstring& revision)
    {
        // The fatal ASSERT macros work only in functions returning void, so a failure here is
        // reported and a null host is returned.
        CComPtr<IVortell> host;
        EXPECT_EQ(vortell::CreateVortellHost(revision, L"english", &host), S_OK);
        return host;
    }

    CComObject<QELEngine>* m_engine = nullptr;
};

TEST_F(QELEngineTest, SinksReadTheHostsTypeLibraryAtTheMajorRevisionFrom34On)
{
    // 14 is the lowest major revision here that connects. Up to 33 the sink version stays 0; from
    // 34 it equals the major number, so 34.1.0 gives 34. A revision without dots, such as 120, is
    // read whole.
    const struct
    {
        const wchar_t* revision;
        int major;
        int sinkVersion;
        VARIANT_BOOL connected;
    } cases[] = {
        {L"13.0.0", 13, 0, VARIANT_FALSE}, {L"14.0.0", 14, 0, VARIANT_TRUE},
        {L"33.2.1", 33, 0, VARIANT_TRUE},  {L"34.1.0", 34, 34, VARIANT_TRUE},
        {L"120", 120, 120, VARIANT_TRUE},
    };
    for (const auto& c : cases)
    {
        // Narrows the text character by character, which is enough for digits and dots.
        SCOPED_TRACE(std::string(c.revision, c.revision + wcslen(c.revision)));
        CComPtr<IVortell> host = Host(c.revision);
        CComObject<QELEngine>* engine = nullptr;
        ASSERT_EQ(CComObject<QELEngine>::CreateInstance(&engine), S_OK);
        // Holds the engine's only reference, so the plain engine pointer is good until the end of
        // this pass.
        CComPtr<IVoAddin> addin(engine);
        // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so an argument that was never
        // written would show.
        VARIANT_BOOL connected = 7;
        // Even the refused revision returns S_OK; the refusal is told through the out argument
        // alone.
        EXPECT_EQ(addin->ConnectToHost(host, 1, &connected), S_OK);
        EXPECT_EQ(connected, c.connected);
        EXPECT_EQ(engine->HostMajorRevision(), c.major);
        EXPECT_EQ(engine->EventTypeLibraryVersion(), c.sinkVersion);
        if (c.connected == VARIANT_TRUE)
        {
            EXPECT_EQ(engine->m_wMajorVerNum, c.sinkVersion);
            EXPECT_EQ(engine->m_wMinorVerNum, 0);
            EXPECT_EQ(vortell::GetHostControl(host)->ApplicationEventSinks(), 1u);
        }
        EXPECT_TRUE(engine->Journal() != nullptr);
        // Disconnecting succeeds for the refused host as well, unlike for an engine that was never
        // offered one, which answers E_NOTIMPL.
        VARIANT_BOOL disconnected = VARIANT_FALSE;
        EXPECT_EQ(addin->DisconnectFromHost(&disconnected), S_OK);
        EXPECT_EQ(disconnected, VARIANT_TRUE);
        EXPECT_EQ(vortell::GetHostControl(host)->ApplicationEventSinks(), 0u);
        EXPECT_EQ(engine->Host(), nullptr);
    }
}

TEST_F(QELEngineTest, RefusesNullOutArgumentsAndObjectsThatAreNoHost)
{
    CComPtr<IVoAddin> addin(m_engine);
    CComPtr<IVortell> host = Host(L"34.1.0");
    EXPECT_EQ(addin->ConnectToHost(host, 1, nullptr), E_POINTER);
    EXPECT_EQ(addin->DisconnectFromHost(nullptr), E_POINTER);

    // The engine's own dispatch is no host application.
    VARIANT_BOOL connected = VARIANT_TRUE;
    EXPECT_EQ(addin->ConnectToHost(CComQIPtr<IDispatch>(addin), 1, &connected), E_NOINTERFACE);
    EXPECT_EQ(connected, VARIANT_FALSE);
    EXPECT_EQ(addin->ConnectToHost(nullptr, 1, &connected), E_NOINTERFACE);

    // Nothing to disconnect from.
    VARIANT_BOOL disconnected = VARIANT_TRUE;
    EXPECT_EQ(addin->DisconnectFromHost(&disconnected), E_NOTIMPL);
    EXPECT_EQ(disconnected, VARIANT_FALSE);
}

TEST_F(QELEngineTest, ActiveDocumentIsAPartOnlyWhenTheHostHasOne)
{
    // Without a host the query still succeeds and answers 0; the 7 would reveal an untouched
    // argument.
    int isPart = 7;
    EXPECT_EQ(m_engine->QueryActiveDocIsPart(&isPart), S_OK);
    EXPECT_EQ(isPart, 0);
    CComPtr<IVortell> host = Host(L"34.1.0");
    CComPtr<IVoAddin> addin(m_engine);
    VARIANT_BOOL connected = VARIANT_FALSE;
    ASSERT_EQ(addin->ConnectToHost(host, 1, &connected), S_OK);
    EXPECT_FALSE(m_engine->IsActiveDocumentPart());
    CComPtr<IModelDoc2> document;
    ASSERT_EQ(host->OpenPart(QELVANE_BLOCK_PART, &document), S_OK);
    EXPECT_TRUE(m_engine->IsActiveDocumentPart());
    EXPECT_EQ(m_engine->QueryActiveDocIsPart(&isPart), S_OK);
    EXPECT_EQ(isPart, 1);
    VARIANT_BOOL disconnected = VARIANT_FALSE;
    EXPECT_EQ(addin->DisconnectFromHost(&disconnected), S_OK);
}

TEST_F(QELEngineTest, TheActiveDocumentIsBusyWhileItsUserIsInACommand)
{
    // Having no host or no document counts as busy, so a caller that waits for "not busy" also
    // knows that a document is there.
    EXPECT_TRUE(m_engine->IsActiveDocumentBusy()) << "no host";
    CComPtr<IVortell> host = Host(L"34.1.0");
    CComPtr<IVoAddin> addin(m_engine);
    VARIANT_BOOL connected = VARIANT_FALSE;
    ASSERT_EQ(addin->ConnectToHost(host, 1, &connected), S_OK);
    EXPECT_TRUE(m_engine->IsActiveDocumentBusy()) << "no document";
    CComPtr<IModelDoc2> document;
    ASSERT_EQ(host->OpenPart(QELVANE_BLOCK_PART, &document), S_OK);
    EXPECT_FALSE(m_engine->IsActiveDocumentBusy());
    vortell::GetDocumentControl(document)->SetBusy(true);
    EXPECT_TRUE(m_engine->IsActiveDocumentBusy());
    vortell::GetDocumentControl(document)->SetBusy(false);
    EXPECT_FALSE(m_engine->IsActiveDocumentBusy());
    VARIANT_BOOL disconnected = VARIANT_FALSE;
    EXPECT_EQ(addin->DisconnectFromHost(&disconnected), S_OK);
}

TEST_F(QELEngineTest, OnlyTheOutermostLanguageScopeSwitchesAndRestores)
{
    // Makes the resource handle calls below act on this module's own MFC state until the test
    // returns.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CComPtr<IVortell> host = Host(L"34.1.0");
    CComPtr<IVoAddin> addin(m_engine);
    VARIANT_BOOL connected = VARIANT_FALSE;
    ASSERT_EQ(addin->ConnectToHost(host, 1, &connected), S_OK);
    ASSERT_EQ(QELEngine::ModuleEngine(), m_engine);

    // An address that merely serves as a recognizable handle value. It is no module, so nothing
    // may be loaded through it.
    const HINSTANCE marker = reinterpret_cast<HINSTANCE>(&connected);
    const HINSTANCE before = AfxGetResourceHandle();
    AfxSetResourceHandle(marker);
    {
        CLangResourceScope outer;
        EXPECT_TRUE(outer.IsActive());
        EXPECT_EQ(AfxGetResourceHandle(), m_engine->LanguageModule());
        // Changed inside the outer scope so that an inner scope that switched to the language
        // module would be seen.
        AfxSetResourceHandle(before);
        {
            CLangResourceScope inner;
            EXPECT_FALSE(inner.IsActive());
            EXPECT_EQ(AfxGetResourceHandle(), before);
        }
        EXPECT_EQ(AfxGetResourceHandle(), before);
    }
    // The outer scope puts back what it found when it was made, the marker, and not the handle set
    // in between.
    EXPECT_EQ(AfxGetResourceHandle(), marker);
    AfxSetResourceHandle(before);

    VARIANT_BOOL disconnected = VARIANT_FALSE;
    EXPECT_EQ(addin->DisconnectFromHost(&disconnected), S_OK);
    // Both references must go before the engine is destroyed. Setting the member to null
    // afterwards keeps TearDown from releasing it a second time.
    addin.Release();
    m_engine->Release();
    m_engine = nullptr;
    EXPECT_EQ(QELEngine::ModuleEngine(), nullptr);
}
} // namespace
