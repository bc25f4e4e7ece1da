/*
 * Drives an up-down control with clicks and keys and checks what its parent is told and what its
 * buddy edit shows. SetUp makes the parent and the edit and registers answers that append step
 * proposals and scroll messages to one list, so tests can compare order as well as content. A test
 * calls makeSpin with its styles before any input, because the scroll answer and pressArrow rely
 * on the handle it stores.
 */
#include "MessageLog.h"

#include <HeadlessTest.h>
#include <commctrl.h>

#include <gmock/gmock.h>

namespace
{
using qelvane::test::MessageLog;

// What the parent of an up-down control hears, in order.
struct Heard
{
    UINT message;
    int first;  // UDN_DELTAPOS: iPos; WM_VSCROLL: the scroll code
    int second; // UDN_DELTAPOS: iDelta; WM_VSCROLL: the position
    bool operator==(const Heard&) const = default;
};

class UpDownTest : public qelvane::test::HeadlessTest
{
protected:
    void SetUp() override
    {
        m_parent = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 300, 200});
        m_edit = CreateWindowExW(0, L"Edit", L"7", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 60,
                                 20, m_parent, reinterpret_cast<HMENU>(7072), nullptr, nullptr);
        m_log.answer(m_parent, WM_NOTIFY,
                     [this](HWND, UINT, WPARAM, LPARAM lParam) -> std::optional<LRESULT>
                     {
                         // NMUPDOWN starts with an NMHDR, so the code can be read through it for
                         // other notifications too; iPos and iDelta count only after the check.
                         const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
                         if (change->hdr.code != UDN_DELTAPOS)
                             return 0;
                         m_heard.push_back({WM_NOTIFY, change->iPos, change->iDelta});
                         return m_refuse ? 1 : 0;
                     });
        m_log.answer(m_parent, WM_VSCROLL,
                     [this](HWND, UINT, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT>
                     {
                         EXPECT_EQ(reinterpret_cast<HWND>(lParam), m_spin);
                         m_heard.push_back({WM_VSCROLL, LOWORD(wParam), HIWORD(wParam)});
                         return 0;
                     });
    }

    void makeSpin(DWORD style)
    {
        m_spin = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | style, 70, 10, 16,
                                 20, m_parent, reinterpret_cast<HMENU>(7073), nullptr, nullptr);
        // Buddy and range come before the position, which is clamped to the range and, with
        // UDS_SETBUDDYINT, written to the buddy.
        SendMessageW(m_spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_edit), 0);
        SendMessageW(m_spin, UDM_SETBASE, 10, 0);
        SendMessageW(m_spin, UDM_SETRANGE32, 1, 100);
        // Position 0 lies below the range: the control keeps the nearest, 1.
        SendMessageW(m_spin, UDM_SETPOS32, 0, 0);
    }

    // The control is 16 by 20, so x 8 is its middle and y 3 and 17 fall in the upper and lower
    // arrow.
    void pressArrow(bool up) { m_driver.click(m_spin, POINT{8, up ? 3 : 17}); }

    MessageLog m_log;
    HWND m_parent = nullptr, m_edit = nullptr, m_spin = nullptr;
    std::vector<Heard> m_heard;
    bool m_refuse = false;
};

TEST_F(UpDownTest, APressProposesTheStepThenReportsThePositionAndTheReleaseEndsIt)
{
    makeSpin(0);
    pressArrow(true);
    pressArrow(false);
    // iPos is the position before the step: up proposes 1 + 1 and reports 2, down proposes 2 - 1
    // and reports 1.
    EXPECT_THAT(m_heard,
                testing::ElementsAre(Heard{WM_NOTIFY, 1, 1}, Heard{WM_VSCROLL, SB_THUMBPOSITION, 2},
                                     Heard{WM_VSCROLL, SB_ENDSCROLL, 2}, Heard{WM_NOTIFY, 2, -1},
                                     Heard{WM_VSCROLL, SB_THUMBPOSITION, 1},
                                     Heard{WM_VSCROLL, SB_ENDSCROLL, 1}));
    wchar_t text[8];
    GetWindowTextW(m_edit, text, 8);
    EXPECT_STREQ(text, L"7") << "without UDS_SETBUDDYINT the buddy keeps its text";
}

TEST_F(UpDownTest, APressAtTheLimitIsStillReportedAndAPositionOutOfRangeIsClamped)
{
    makeSpin(0);
    SendMessageW(m_spin, UDM_SETPOS32, 0, 100);
    // 100 + 1 passes the upper limit, so the step is proposed but the reported position stays 100.
    pressArrow(true);
    EXPECT_EQ(m_heard.at(0), (Heard{WM_NOTIFY, 100, 1}));
    EXPECT_EQ(m_heard.at(1), (Heard{WM_VSCROLL, SB_THUMBPOSITION, 100}));
    SendMessageW(m_spin, UDM_SETPOS32, 0, 5000);
    EXPECT_EQ(SendMessageW(m_spin, UDM_GETPOS32, 0, 0), 100);
}

TEST_F(UpDownTest, ARefusedStepChangesNothingAndReportsNoPosition)
{
    makeSpin(0);
    m_refuse = true;
    pressArrow(true);
    // The refusal drops the SB_THUMBPOSITION message alone; the release still sends SB_ENDSCROLL,
    // with the old position.
    EXPECT_THAT(m_heard,
                testing::ElementsAre(Heard{WM_NOTIFY, 1, 1}, Heard{WM_VSCROLL, SB_ENDSCROLL, 1}));
    EXPECT_EQ(SendMessageW(m_spin, UDM_GETPOS32, 0, 0), 1);
}

TEST_F(UpDownTest, ABuddyShowingThePositionAndArrowKeysInTheBuddy)
{
    makeSpin(UDS_SETBUDDYINT | UDS_ARROWKEYS);
    SetFocus(m_edit);
    // Keys go to the focused edit; counting starts from the 1 that makeSpin set, not the edit's
    // first text 7, so two presses give 3.
    m_driver.press(VK_UP);
    m_driver.press(VK_UP);
    wchar_t text[8];
    GetWindowTextW(m_edit, text, 8);
    EXPECT_STREQ(text, L"3");
    EXPECT_EQ(m_heard.back(), (Heard{WM_VSCROLL, SB_ENDSCROLL, 3}));
    SetWindowTextW(m_edit, L"40");
    EXPECT_EQ(SendMessageW(m_spin, UDM_GETPOS32, 0, 0), 40)
        << "the position is read from the buddy";
}

TEST_F(UpDownTest, AlignedToItsBuddyItTakesRoomFromIt)
{
    makeSpin(UDS_ALIGNRIGHT);
    RECT buddy, own;
    GetWindowRect(m_edit, &buddy);
    GetWindowRect(m_spin, &own);
    // The control's 16 pixels come out of the edit's 60, leaving 44, and its left edge moves from
    // 70 to 54.
    EXPECT_EQ(buddy.right - buddy.left, 44);
    EXPECT_EQ(own.left, buddy.right);
    EXPECT_EQ(own.bottom - own.top, 20);
}
} // namespace
