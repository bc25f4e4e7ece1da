// The pane dialog made from the staged English language module, as a child of a
// host window, with an owner that records the views it is told of and the events
// fired through it.
#pragma once

#include <CQELResultDialog.h>

#include <EnglishDialogTest.h>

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

class PaneDialogTest : public EnglishDialogTest
{
protected:
    static constexpr int kInitialWidth = 249;
    static constexpr int kInitialHeight = 527;

    void SetUp() override
    {
        EnglishDialogTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            CreateHostWindow(L"PaneTestHost", L"Task pane", DefWindowProcW, {100, 50, 500, 750}));
        m_owner.Attach(m_host);
        m_dialog = std::make_unique<CQELResultDialog>(&m_owner);
        ASSERT_TRUE(m_dialog->Create(CQELResultDialog::kTemplateId, CWnd::FromHandle(m_host)));
        m_dialog->ShowWindow(SW_SHOW);
        m_driver.pump();
    }

    void TearDown() override
    {
        m_owner.Detach();
        DestroyHostWindow();
        m_dialog.reset();
        EnglishDialogTest::TearDown();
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

    RecordingOwner m_owner;
    std::unique_ptr<CQELResultDialog> m_dialog;
};
} // namespace qelvane::test
