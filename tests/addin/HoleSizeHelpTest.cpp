// The help button of the standard hole-size dialog, opened from the pane of an add-in that
// is connected to the host: the host is asked first, the help file opened when it cannot.
#include <QELEngine.h>

#include <HeadlessTest.h>
#include <TempPlatformRoot.h>
#include <grid/CGXGridWnd.h>
#include <objbase.h>
#include <vortell/HostControl.h>
#include <win32/observe.h>

#include <gtest/gtest.h>

#include <htmlhelp.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
class HoleSizeHelp : public qelvane::test::HeadlessTest
{
protected:
    static void SetUpTestSuite() { OrvicadeStart(); }

    void SetUp() override
    {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        std::ofstream(m_root.dataFolder() / "Metric.txt") << "3.000000-1\n";
        std::ofstream(m_root.dataFolder() / "Inch.txt") << "0.125000-1\n";
        // The host calls back only the add-ins it loaded: this engine takes over the cookie of
        // the staged add-in the host loads.
        const char* stage = std::getenv("QELVANE_STAGE_DIR");
        ASSERT_NE(stage, nullptr);
        m_module = std::filesystem::path(stage) / "bin" / "halcyra.so";
        ASSERT_EQ(vortell::RegisterAddin(m_module.wstring(), kProgId), S_OK);
        ASSERT_EQ(vortell::CreateVortellHost(L"34.0.0", L"english", &m_host), S_OK);
        m_control = vortell::GetHostControl(m_host);
        m_control->LoadRegisteredAddins();
        ASSERT_EQ(m_control->Addins().size(), 1u);
        ASSERT_EQ(CComObject<QELEngine>::CreateInstance(&m_engine), S_OK);
        m_engine->AddRef();
        VARIANT_BOOL connected = VARIANT_FALSE;
        ASSERT_EQ(m_engine->ConnectToHost(m_host, m_control->Addins()[0].cookie, &connected), S_OK);
        win32::observe::clearHtmlHelpCalls();
    }

    void TearDown() override
    {
        VARIANT_BOOL done = VARIANT_FALSE;
        m_engine->DisconnectFromHost(&done);
        m_engine->Release();
        m_control->UnloadAddins();
        m_host.Release();
        vortell::UnregisterAddin(m_module.wstring(), kProgId);
        win32::observe::clearHtmlHelpCalls();
        CoUninitialize();
        HeadlessTest::TearDown();
    }

    // Opens the dialog, presses Help and closes the dialog; the dialog's window.
    HWND PressHelp()
    {
        HWND shown = nullptr;
        m_driver.whenIdle(
            [&](HWND dialog)
            {
                shown = dialog;
                m_driver.click(GetDlgItem(dialog, 7145));
            });
        m_driver.whenIdle([&](HWND dialog) { m_driver.click(GetDlgItem(dialog, IDCANCEL)); });
        m_engine->EditStandardHoleSizes();
        return shown;
    }

    static constexpr wchar_t kProgId[] = L"Halcyra.QELEngine.1";

    qelvane::test::TempPlatformRoot m_root;
    std::filesystem::path m_module;
    CComPtr<IVortell> m_host;
    vortell::HostControl* m_control = nullptr;
    CComObject<QELEngine>* m_engine = nullptr;
};

TEST_F(HoleSizeHelp, TheHostIsAskedFirstAndTheFileOpenedWhenItCannot)
{
    vortell::HostControl* control = m_control;
    const std::wstring helpFile = std::wstring(m_engine->LanguageFolder()) + L"/Qelvane.chm";
    const struct
    {
        vortell::HelpCommandAnswer answer;
        bool dialogOwns; // else the engine's help callback opened it for the host
    } cases[] = {
        {vortell::HelpCommandAnswer::CallBack, false},
        {vortell::HelpCommandAnswer::Decline, true},
        {vortell::HelpCommandAnswer::Fail, true},
    };
    for (const auto& c : cases)
    {
        control->SetHelpCommandAnswer(c.answer);
        const HWND dialog = PressHelp();
        ASSERT_NE(dialog, nullptr);
        const auto calls = win32::observe::takeHtmlHelpCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].owner, c.dialogOwns ? dialog : GetDesktopWindow());
        EXPECT_EQ(calls[0].file, helpFile);
        EXPECT_EQ(calls[0].command, static_cast<UINT>(HH_HELP_CONTEXT));
        EXPECT_EQ(calls[0].data, 1u);
    }
    const auto commands = control->HelpCommands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].texts,
              (std::vector<std::wstring>{L"1", helpFile, L"1", L"", L"1", L"HelpErrCallback"}));
}
} // namespace
