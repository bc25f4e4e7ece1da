#include "MessageLog.h"

#include <HeadlessTest.h>

#include <gmock/gmock.h>

namespace
{
using qelvane::test::LoggedMessage;
using qelvane::test::MessageLog;

class MouseRoutingTest : public qelvane::test::HeadlessTest
{
protected:
    MessageLog m_log;
};

// A click goes where the windows under the mouse say, by their answers to
// WM_NCHITTEST: a transparent window lets it through to the window beneath, a
// frame part gets the non-client message with the part and screen coordinates.
TEST_F(MouseRoutingTest, AClickGoesWhereTheHitTestSays)
{
    struct Case
    {
        LRESULT childAnswer;
        bool toChild;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // The click is at (30, 20) in the child's client area, (40, 30) on the screen.
    const Case cases[] = {
        {HTCLIENT, true, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 20)},
        {HTCAPTION, true, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(40, 30)},
        {HTTRANSPARENT, false, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 30)},
    };
    for (const Case& c : cases)
    {
        const HWND parent = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 200, 100});
        const HWND child = m_log.create(WS_CHILD | WS_VISIBLE, parent, {10, 10, 110, 60}, 3);
        m_log.answer(child, WM_NCHITTEST,
                     [&](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT>
                     { return c.childAnswer; });
        m_log.clear();

        m_driver.click(child, POINT{30, 20});

        const HWND expected = c.toChild ? child : parent;
        std::vector<LoggedMessage> downs;
        for (const LoggedMessage& m : m_log.all())
            if (m.message == WM_LBUTTONDOWN || m.message == WM_NCLBUTTONDOWN)
                downs.push_back(m);
        ASSERT_EQ(downs.size(), 1u) << c.childAnswer;
        EXPECT_EQ(downs[0].window, expected) << c.childAnswer;
        EXPECT_EQ(downs[0].message, c.message) << c.childAnswer;
        EXPECT_EQ(downs[0].wParam, c.wParam) << c.childAnswer;
        EXPECT_EQ(downs[0].lParam, c.lParam) << c.childAnswer;
        m_log.answer(child, WM_NCHITTEST, nullptr);
        DestroyWindow(parent);
    }
}
} // namespace
