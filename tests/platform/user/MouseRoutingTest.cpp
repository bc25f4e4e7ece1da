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
    struct Windows
    {
        HWND parent;
        HWND child;
    };

    // A popup with a child at (10, 10)-(110, 60) of its client area, which answers
    // WM_NCHITTEST with the given part; the log starts empty.
    Windows createChildAnswering(LRESULT answer)
    {
        const HWND parent = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 200, 100});
        const HWND child = m_log.create(WS_CHILD | WS_VISIBLE, parent, {10, 10, 110, 60}, 3);
        m_log.answer(child, WM_NCHITTEST,
                     [answer](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT>
                     { return answer; });
        m_log.clear();
        return {parent, child};
    }

    void destroy(const Windows& windows)
    {
        m_log.answer(windows.child, WM_NCHITTEST, nullptr);
        DestroyWindow(windows.parent);
    }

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
        const auto [parent, child] = createChildAnswering(c.childAnswer);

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
        destroy({parent, child});
    }
}
// Only the window under the mouse is asked where the mouse is: the deepest window that
// holds the point. Its parent is asked only when no child takes the point, over its own
// client area or when the child lets the point through.
TEST_F(MouseRoutingTest, OnlyTheWindowUnderTheMouseIsAskedWhereItIs)
{
    struct Case
    {
        const char* name;
        POINT at; // in the parent's client area
        LRESULT childAnswer;
        bool askedChild;
        bool askedParent;
    };
    const Case cases[] = {
        {"over the child", {40, 30}, HTCLIENT, true, false},
        {"over a transparent child", {40, 30}, HTTRANSPARENT, true, true},
        {"beside the child", {150, 80}, HTCLIENT, false, true},
    };
    for (const Case& c : cases)
    {
        const auto [parent, child] = createChildAnswering(c.childAnswer);

        m_driver.moveMouse(parent, c.at);

        std::vector<std::pair<HWND, UINT>> expected;
        if (c.askedChild)
            expected.emplace_back(child, WM_NCHITTEST);
        if (c.askedParent)
            expected.emplace_back(parent, WM_NCHITTEST);
        EXPECT_EQ(m_log.of({WM_NCHITTEST}), expected) << c.name;
        destroy({parent, child});
    }
}

// A transparent window may change its siblings while it is asked where the mouse is: the
// point goes on to the windows that are then beneath it, each asked once.
TEST_F(MouseRoutingTest, ATransparentWindowThatChangesItsSiblingsLetsThePointThroughToThoseLeft)
{
    struct Windows
    {
        HWND parent;
        HWND over;
        HWND beneath;
    };
    struct Case
    {
        const char* name;
        void (*change)(MessageLog& log, const Windows& windows);
        bool toBeneath; // else to the parent
    };
    const Case cases[] = {
        {"it destroys itself", [](MessageLog&, const Windows& w) { DestroyWindow(w.over); }, true},
        {"it destroys the window beneath",
         [](MessageLog&, const Windows& w) { DestroyWindow(w.beneath); }, false},
        {"it raises a new window over itself",
         [](MessageLog& log, const Windows& w)
         {
             const HWND raised = log.create(WS_CHILD | WS_VISIBLE, w.parent, {0, 0, 200, 100});
             SetWindowPos(raised, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
         },
         true},
    };
    for (const Case& c : cases)
    {
        Windows w{};
        w.parent = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 200, 100});
        // Children are made bottom of the z-order: the first made is over the second.
        w.over = m_log.create(WS_CHILD | WS_VISIBLE, w.parent, {10, 10, 110, 60});
        w.beneath = m_log.create(WS_CHILD | WS_VISIBLE, w.parent, {0, 0, 120, 70});
        m_log.answer(w.over, WM_NCHITTEST,
                     [&](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT>
                     {
                         c.change(m_log, w);
                         return HTTRANSPARENT;
                     });
        m_log.clear();

        m_driver.moveMouse(w.parent, POINT{40, 30});

        const HWND expected = c.toBeneath ? w.beneath : w.parent;
        const std::vector<std::pair<HWND, UINT>> asked{{w.over, WM_NCHITTEST},
                                                       {expected, WM_NCHITTEST}};
        EXPECT_EQ(m_log.of({WM_NCHITTEST}), asked) << c.name;
        const std::vector<std::pair<HWND, UINT>> moved{{expected, WM_MOUSEMOVE}};
        EXPECT_EQ(m_log.of({WM_MOUSEMOVE}), moved) << c.name;
        m_log.answer(w.over, WM_NCHITTEST, nullptr);
        DestroyWindow(w.parent);
    }
}

// The window under the mouse is asked once where the mouse is: the cursor is set
// with the answer that routed the input.
TEST_F(MouseRoutingTest, TheWindowUnderTheMouseIsAskedOnceAndTheCursorFollowsItsAnswer)
{
    for (const LRESULT answer : {LRESULT{HTCLIENT}, LRESULT{HTCAPTION}})
    {
        const auto [parent, child] = createChildAnswering(answer);

        m_driver.moveMouse(child, POINT{30, 20});

        std::vector<LoggedMessage> asked;
        std::vector<LoggedMessage> cursors;
        for (const LoggedMessage& m : m_log.all())
        {
            if (m.window == child && m.message == WM_NCHITTEST)
                asked.push_back(m);
            if (m.window == child && m.message == WM_SETCURSOR)
                cursors.push_back(m);
        }
        EXPECT_EQ(asked.size(), 1u) << answer;
        ASSERT_EQ(cursors.size(), 1u) << answer;
        EXPECT_EQ(LOWORD(cursors[0].lParam), answer);
        EXPECT_EQ(HIWORD(cursors[0].lParam), WM_MOUSEMOVE) << answer;
        destroy({parent, child});
    }
}
} // namespace
