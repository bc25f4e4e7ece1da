// The pane dialog made from the staged English language module, as a child of a
// host window, with an owner that records the views it is told of and the events
// fired through it.
#pragma once

#include <CQELResultDialog.h>

#include <HeadlessTest.h>
#include <StagedLanguageModule.h>

#include <memory>
#include <string>
#include <vector>

namespace qelvane::test
{
// Attached to the host window, it stands where the control's window stands: the
// dialog's parent.
class RecordingOwner : public CWnd, public PaneDialogOwner
{
public:
    void UpdateViews(int view) override { m_views.push_back(view); }

    void FireOnRun() override { fired("OnRun"); }
    void FireOnBuildRules() override { fired("OnBuildRules"); }
    void FireOnClose() override { fired("OnClose"); }
    void FireOnHelp() override { fired("OnHelp"); }
    void FireOnDeltaChange(LONG id, BOOL increase) override
    {
        fired("OnDeltaChange " + std::to_string(id) + (increase ? " TRUE" : " FALSE"));
    }
    void FireOnRemoveTooltip() override { fired("OnRemoveTooltip"); }
    void FireOnKillFocus(LONG id) override { fired("OnKillFocus " + std::to_string(id)); }
    void FireOnRadioButtonClick(LONG id) override
    {
        fired("OnRadioButtonClick " + std::to_string(id));
    }
    void FireOnDisplayTooltip2(LONG id, BOOL settings) override
    {
        fired("OnDisplayTooltip2 " + std::to_string(id) + (settings ? " TRUE" : " FALSE"));
    }
    void FireOnReset() override { fired("OnReset"); }
    void FireOnClickedLinkLogo() override { fired("OnClickedLinkLogo"); }
    void FireOnEdit() override { fired("OnEdit"); }
    void FireOnOpenStelvik() override { fired("OnOpenStelvik"); }
    void FireOnTreeSelectChange(LONGLONG item) override
    {
        fired("OnTreeSelectChange " + std::to_string(item));
    }
    void FireOnDisplayTooltip(LONGLONG item) override
    {
        fired("OnDisplayTooltip " + std::to_string(item));
    }
    void FireBeforeRMBMenuDisplay(LONGLONG item, BOOL* noMenu, BOOL* showMenu,
                                  BOOL* greyZoom) override
    {
        fired("BeforeRMBMenuDisplay " + std::to_string(item) +
              (*noMenu || *showMenu || *greyZoom ? " with flags set" : ""));
        *noMenu = m_menuAnswers[0];
        *showMenu = m_menuAnswers[1];
        *greyZoom = m_menuAnswers[2];
    }
    void FireOnZoomSelection(LONGLONG item) override
    {
        fired("OnZoomSelection " + std::to_string(item));
    }
    void FireOnRemoveTooltipIrrespectiveOfSelection() override
    {
        fired("OnRemoveTooltipIrrespectiveOfSelection");
    }

    // The events fired, oldest first, without the tooltip removals of mouse moves
    // unless asked for.
    std::vector<std::string> events(bool withMouseMoves = false) const
    {
        std::vector<std::string> kept;
        for (const auto& event : m_events)
            if (withMouseMoves || event != "OnRemoveTooltip")
                kept.push_back(event);
        return kept;
    }

    std::vector<int> m_views;
    std::vector<std::string> m_events;
    // What BeforeRMBMenuDisplay answers: select instead, show the menu, grey the zoom.
    BOOL m_menuAnswers[3] = {FALSE, FALSE, FALSE};

private:
    void fired(std::string event) { m_events.push_back(std::move(event)); }
};

class PaneDialogTest : public HeadlessTest
{
protected:
    static constexpr int kInitialWidth = 249;
    static constexpr int kInitialHeight = 527;

    static void SetUpTestSuite()
    {
        const std::filesystem::path path = StagedEnglishModule();
        s_english = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        ASSERT_NE(s_english, nullptr) << path;
    }
    static void TearDownTestSuite()
    {
        if (s_english)
            FreeLibrary(s_english);
        s_english = nullptr;
    }

    void SetUp() override
    {
        m_previousResources = AfxGetResourceHandle();
        AfxSetResourceHandle(s_english);
        WNDCLASSEXW hostClass{};
        hostClass.cbSize = sizeof(hostClass);
        hostClass.lpfnWndProc = DefWindowProcW;
        hostClass.lpszClassName = L"PaneTestHost";
        RegisterClassExW(&hostClass);
        m_host = CreateWindowExW(0, L"PaneTestHost", L"Task pane", WS_POPUP | WS_VISIBLE, 100, 50,
                                 400, 700, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_host, nullptr);
        m_owner.Attach(m_host);
        m_dialog = std::make_unique<CQELResultDialog>(&m_owner);
        ASSERT_TRUE(m_dialog->Create(CQELResultDialog::kTemplateId, CWnd::FromHandle(m_host)));
        m_dialog->ShowWindow(SW_SHOW);
        m_driver.pump();
    }

    void TearDown() override
    {
        m_owner.Detach();
        DestroyWindow(m_host);
        m_dialog.reset();
        AfxSetResourceHandle(m_previousResources);
        HeadlessTest::TearDown();
    }

    HWND item(int id) const { return GetDlgItem(m_dialog->GetSafeHwnd(), id); }

    // The control's rectangle in the dialog's client coordinates.
    RECT placeOf(int id) const
    {
        RECT rect{};
        GetWindowRect(item(id), &rect);
        MapWindowPoints(nullptr, m_dialog->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    // Checks one process radio button (0 for none) and unchecks the others.
    void chooseProcess(int radio)
    {
        for (const int id : {7067, 7068, 7097, 7151})
            CheckDlgButton(m_dialog->GetSafeHwnd(), id, id == radio ? BST_CHECKED : BST_UNCHECKED);
    }

    void resize(int width, int height = kInitialHeight)
    {
        m_dialog->MoveWindow(0, 0, width, height);
        m_driver.pump();
    }

    static inline HMODULE s_english = nullptr;
    HINSTANCE m_previousResources = nullptr;
    HWND m_host = nullptr;
    RecordingOwner m_owner;
    std::unique_ptr<CQELResultDialog> m_dialog;
};
} // namespace qelvane::test
