// What the template gives the pane's input handling: the process radio buttons form
// one group, the spin buttons tell the dialog of every press, and Tab walks the
// controls a view shows in a sensible order.
#include "PaneDialogTest.h"

namespace
{
using namespace qelvane::test;

// What reaches the dialog from its controls, in order.
struct Heard
{
    UINT message;
    int id;
    int detail; // BN_CLICKED; UDN_DELTAPOS: the step; WM_VSCROLL: the scroll code
    bool operator==(const Heard&) const = default;
};

std::vector<Heard>* s_heard = nullptr;
WNDPROC s_dialogProcedure = nullptr;

LRESULT CALLBACK listening(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        s_heard->push_back({message, LOWORD(wParam), BN_CLICKED});
    else if (message == WM_NOTIFY)
    {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (change->hdr.code == UDN_DELTAPOS)
            s_heard->push_back({message, static_cast<int>(change->hdr.idFrom), change->iDelta});
    }
    else if (message == WM_VSCROLL)
        s_heard->push_back({message, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam)});
    return CallWindowProcW(s_dialogProcedure, window, message, wParam, lParam);
}

class PaneInputTest : public PaneDialogTest
{
protected:
    void SetUp() override
    {
        PaneDialogTest::SetUp();
        s_heard = &m_heard;
        s_dialogProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            m_dialog->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listening)));
        m_dialog->ShowView(PaneViewSettings);
        m_driver.pump();
    }

    void TearDown() override
    {
        SetWindowLongPtrW(m_dialog->GetSafeHwnd(), GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(s_dialogProcedure));
        s_heard = nullptr;
        PaneDialogTest::TearDown();
    }

    std::vector<Heard> m_heard;
};

TEST_F(PaneInputTest, ClickingAProcessChecksItAloneAndTellsTheDialog)
{
    m_driver.click(item(7097));
    for (const auto& [id, checked] :
         {std::pair{7067, false}, {7068, false}, {7097, true}, {7151, false}})
        EXPECT_EQ(IsDlgButtonChecked(m_dialog->GetSafeHwnd(), id) == BST_CHECKED, checked) << id;
    EXPECT_EQ(m_heard, (std::vector<Heard>{{WM_COMMAND, 7097, BN_CLICKED}}));

    m_dialog->ShowView(PaneViewSettings);
    EXPECT_TRUE(IsWindowVisible(item(7111)));
    EXPECT_FALSE(IsWindowVisible(item(7072)));
}

TEST_F(PaneInputTest, ASpinPressTellsTheDialogItsDirectionThenScrolls)
{
    m_driver.click(item(7073), POINT{7, 3});
    m_driver.click(item(7089), POINT{7, 17});
    EXPECT_EQ(m_heard, (std::vector<Heard>{{WM_NOTIFY, 7073, 1},
                                           {WM_VSCROLL, 7073, SB_THUMBPOSITION},
                                           {WM_VSCROLL, 7073, SB_ENDSCROLL},
                                           {WM_NOTIFY, 7089, -1},
                                           {WM_VSCROLL, 7089, SB_THUMBPOSITION},
                                           {WM_VSCROLL, 7089, SB_ENDSCROLL}}));
}

// In the settings view with the machining panel, from the settings button on; the
// disabled Run button and the hidden controls are skipped.
TEST_F(PaneInputTest, TabWalksTheShownControlsInOrder)
{
    SetFocus(item(218));
    std::vector<int> visited;
    for (int i = 0; i < 14; ++i)
    {
        m_driver.press(VK_TAB);
        visited.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(visited, (std::vector<int>{207, 206, 7067, 7072, 7075, 7078, 7081, 7094, 7084, 7087,
                                         7131, 7099, 218, 207}));
}
} // namespace
