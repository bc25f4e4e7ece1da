/*
 * Checks when a tooltip appears, asks for its text and goes away, using simulated mouse moves and
 * simulated time. Two child windows are registered as tools of one tip, and the parent supplies
 * the text on request. Each request is recorded in m_asked by control id, so the tests can tell a
 * new showing from a tip that merely stayed. Time passes through the driver's rest calls, which
 * must follow the move they are meant to time.
 */
#include "MessageLog.h"

#include <HeadlessTest.h>
#include <commctrl.h>

namespace
{
using qelvane::test::MessageLog;

class ToolTipTest : public qelvane::test::HeadlessTest
{
protected:
    void SetUp() override
    {
        m_parent = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 300, 200});
        m_field = m_log.create(WS_CHILD | WS_VISIBLE, m_parent, {10, 10, 110, 30}, 7154);
        m_other = m_log.create(WS_CHILD | WS_VISIBLE, m_parent, {10, 50, 110, 70}, 7155);
        m_tip = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                m_parent, nullptr, nullptr, nullptr);
        for (HWND tool : {m_field, m_other})
        {
            // TTF_IDISHWND makes uId a window handle, and TTF_SUBCLASS lets the tip see the tool's
            // mouse messages without any relaying here. The text callback makes the tip send
            // TTN_GETDISPINFOW to hwnd, the parent.
            TOOLINFOW info{};
            info.cbSize = sizeof(info);
            info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            info.hwnd = m_parent;
            info.uId = reinterpret_cast<UINT_PTR>(tool);
            info.lpszText = LPSTR_TEXTCALLBACKW;
            SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        }
        m_log.answer(m_parent, WM_NOTIFY,
                     [this](HWND, UINT, WPARAM, LPARAM lParam) -> std::optional<LRESULT>
                     {
                         auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                         // Other notifications reach the parent too. They share only the NMHDR at
                         // the front, so the code is checked before any further field is used.
                         if (info->hdr.code != TTN_GETDISPINFOW)
                             return 0;
                         m_asked.push_back(GetDlgCtrlID(reinterpret_cast<HWND>(info->hdr.idFrom)));
                         info->lpszText = const_cast<LPWSTR>(L"Minimum wall thickness");
                         return 0;
                     });
    }

    MessageLog m_log;
    HWND m_parent = nullptr, m_field = nullptr, m_other = nullptr, m_tip = nullptr;
    std::vector<int> m_asked;
};

TEST_F(ToolTipTest, TheTipShowsOnlyAfterTheMouseRestsAndOncePerEntry)
{
    m_driver.moveMouse(m_field);
    EXPECT_TRUE(m_asked.empty()) << "no time has passed";
    m_driver.rest(600);
    EXPECT_EQ(m_asked, std::vector<int>{7154});
    EXPECT_TRUE(IsWindowVisible(m_tip));
    wchar_t text[64];
    GetWindowTextW(m_tip, text, 64);
    EXPECT_STREQ(text, L"Minimum wall thickness");

    m_driver.moveMouse(m_field, POINT{3, 3});
    // Long enough for the tip to time out. The one-pixel move that follows stays inside the same
    // tool, so another rest must not bring the tip back.
    m_driver.rest(6000);
    m_driver.moveMouse(m_field, POINT{4, 4});
    m_driver.rest(600);
    EXPECT_EQ(m_asked.size(), 1u) << "staying in the tool shows it once";
    EXPECT_FALSE(IsWindowVisible(m_tip)) << "the tip pops after its time";

    // Entering a different tool starts a new showing, with a second request for text.
    m_driver.moveMouse(m_other);
    m_driver.rest(600);
    EXPECT_EQ(m_asked, (std::vector<int>{7154, 7155}));
}

TEST_F(ToolTipTest, APressHidesTheTip)
{
    m_driver.moveMouse(m_field);
    m_driver.rest(600);
    ASSERT_TRUE(IsWindowVisible(m_tip));
    m_driver.click(m_field);
    EXPECT_FALSE(IsWindowVisible(m_tip));
}
} // namespace
