// A test of the add-in with its pane: the result pane control registered from the staged
// build, a host at revision 34 and the engine (of the test's class), with the steps a user
// takes before the pane shows anything: connecting, opening a part and opening the pane.
#pragma once

#include <HeadlessTest.h>
#include <StagedLanguageModule.h>
#include <TempFolder.h>
#include <TempPlatformRoot.h>
#include <atlcom.h>
#include <objbase.h>
#include <vortell/HostControl.h>
#include <vortell/HostDiagnostics.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

namespace qelvane::test
{
template <class Engine>
class AddinPaneTest : public HeadlessTest
{
protected:
    // The test's parts are copied into a temporary folder whose name starts with partsFolder.
    explicit AddinPaneTest(std::string_view partsFolder) : m_parts(partsFolder) {}

    // The result pane control's library in the staged build.
    static std::filesystem::path PaneControlModule()
    {
        return StagedEnglishModule().parent_path().parent_path().parent_path() / "bin" /
               "quorelle.so";
    }

    void SetUp() override
    {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        const HMODULE module = LoadLibraryW(PaneControlModule().wstring().c_str());
        ASSERT_NE(module, nullptr);
        const auto registerServer =
            reinterpret_cast<HRESULT (*)()>(GetProcAddress(module, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_EQ(registerServer(), S_OK);
        FreeLibrary(module);
        m_liveAtStart = VortellLiveObjectCount();
        ASSERT_EQ(vortell::CreateVortellHost(L"34.0.0", L"english", &m_host), S_OK);
        ASSERT_EQ(CComObject<Engine>::CreateInstance(&m_engine), S_OK);
        m_engine->AddRef();
    }

    // A test that holds host objects of its own releases them after ReleaseEngine and
    // before this.
    void TearDown() override
    {
        ReleaseEngine();
        m_part.Release();
        m_host.Release();
        if (m_checkHostObjectsGo)
        {
            EXPECT_EQ(VortellLiveObjectCount(), m_liveAtStart) << "host objects left alive";
        }
        CoUninitialize();
        HeadlessTest::TearDown();
    }

    // Disconnects the engine from the host and lets it go; once only.
    void ReleaseEngine()
    {
        if (m_engine == nullptr)
            return;
        VARIANT_BOOL done = VARIANT_FALSE;
        m_engine->DisconnectFromHost(&done);
        m_engine->Release();
        m_engine = nullptr;
    }

    void Connect()
    {
        VARIANT_BOOL connected = VARIANT_FALSE;
        ASSERT_EQ(m_engine->ConnectToHost(m_host, 1, &connected), S_OK);
        ASSERT_EQ(connected, VARIANT_TRUE);
    }

    // The add-in's menu item: the pane opens with its result client.
    void OpenPane()
    {
        ASSERT_EQ(m_engine->StartQelvane(), S_OK);
        ASSERT_NE(m_engine->ResultClient(), nullptr);
    }

    // Opens the part file in the host as m_part.
    void OpenPart(const std::filesystem::path& path)
    {
        ASSERT_EQ(m_host->OpenPart(path.wstring().c_str(), &m_part), S_OK);
    }

    // Copies the part file into the test's folder under name and opens the copy as m_part.
    void OpenCopy(const std::filesystem::path& source, const char* name)
    {
        const auto path = m_parts.path() / name;
        std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
        OpenPart(path);
    }

    TempPlatformRoot m_root;
    TempFolder m_parts;
    CComPtr<IVortell> m_host;
    CComObject<Engine>* m_engine = nullptr;
    CComPtr<IModelDoc2> m_part;
    // Whether TearDown checks that the host objects made during the test are gone.
    bool m_checkHostObjectsGo = true;

private:
    LONG m_liveAtStart = 0;
};
} // namespace qelvane::test
