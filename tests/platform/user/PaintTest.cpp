/*
 * Checks when windows receive WM_PAINT, in what order, and for which rectangle. Tests create
 * windows through the message log, change what is invalid, then let the driver pump, and read the
 * result from the log or from the rectangles kept by the fixture's paint handler. A newly shown
 * window is itself invalid, so a test that is not about that first paint pumps and clears its
 * records before the step it examines.
 */
#include "MessageLog.h"

#include <HeadlessTest.h>

#include <gmock/gmock.h>

#include <functional>

namespace
{
using qelvane::test::MessageLog;
using testing::ElementsAre;
using testing::Pair;

// The two vectors grow together, one entry for each WM_PAINT handled, so the same index in both
// describes the same paint. Clearing the log does not clear them.
class PaintTest : public qelvane::test::HeadlessTest
{
protected:
    // Paints through BeginPaint and keeps what it was asked to paint.
    void paintByBeginPaint(HWND window)
    {
        m_log.answer(window, WM_PAINT,
                     [this](HWND self, UINT, WPARAM, LPARAM) -> std::optional<LRESULT>
                     {
                         PAINTSTRUCT ps;
                         // BeginPaint validates the window and sends the erase message if one is
                         // due. An fErase of FALSE afterwards means no erasing is left for the
                         // handler to do.
                         BeginPaint(self, &ps);
                         m_painted.push_back(ps.rcPaint);
                         m_erasedBeforehand.push_back(ps.fErase == FALSE);
                         EndPaint(self, &ps);
                         return 0;
                     });
    }

    MessageLog m_log;
    std::vector<RECT> m_painted;
    std::vector<bool> m_erasedBeforehand;
};

// RECT has no equality of its own. Tests compare inside EXPECT_TRUE because EXPECT_EQ would not
// find an operator in this unnamed namespace, and add a second pair of parentheses because the
// commas in RECT{...} would otherwise split the macro's arguments.
bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PaintTest, AnInvalidWindowGetsOnePaintMessageForAllItsInvalidParts)
{
    const HWND window = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50});
    paintByBeginPaint(window);
    m_driver.pump();
    m_painted.clear();
    m_log.clear();

    const RECT first{10, 10, 20, 20};
    const RECT second{30, 5, 40, 15};
    InvalidateRect(window, &first, FALSE);
    // One call asking for an erase is enough for the whole pending paint, though the first call
    // passed FALSE.
    InvalidateRect(window, &second, TRUE);
    m_driver.pump();
    // The second pump shows that the first one left nothing to paint.
    m_driver.pump();

    ASSERT_EQ(m_painted.size(), 1u);
    // The smallest rectangle around both parts: left min(10, 30) = 10, top min(10, 5) = 5, right
    // max(20, 40) = 40, bottom max(20, 15) = 20.
    EXPECT_TRUE((m_painted[0] == RECT{10, 5, 40, 20}));
    EXPECT_THAT(m_log.of({WM_ERASEBKGND}), ElementsAre(Pair(window, WM_ERASEBKGND)));
    EXPECT_TRUE(m_erasedBeforehand[0]);
}

TEST_F(PaintTest, HiddenWindowsAreNotPaintedAndShowingAWindowPaintsItWhole)
{
    const HWND window = m_log.create(WS_POPUP, nullptr, {0, 0, 100, 50});
    paintByBeginPaint(window);
    // Invalidating while hidden yields no paint now; the full rectangle expected below comes from
    // showing the window.
    InvalidateRect(window, nullptr, TRUE);
    m_driver.pump();
    EXPECT_TRUE(m_painted.empty());

    ShowWindow(window, SW_SHOW);
    m_driver.pump();
    ASSERT_EQ(m_painted.size(), 1u);
    EXPECT_TRUE((m_painted[0] == RECT{0, 0, 100, 50}));
}

TEST_F(PaintTest, PaintComesAfterPostedMessagesAndBeforeTimers)
{
    const HWND window = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50});
    m_driver.pump();
    m_log.clear();
    // The three are set up in the reverse of the expected order, so the log can only match if
    // priority decides and not the order of the calls.
    SetTimer(window, 1, 100, nullptr);
    InvalidateRect(window, nullptr, FALSE);
    PostMessageW(window, WM_USER, 0, 0);
    // Resting for the timer's whole period makes it fall due in the same run as the other two.
    m_driver.rest(100);

    EXPECT_THAT(m_log.of({WM_USER, WM_PAINT, WM_TIMER}),
                ElementsAre(Pair(window, WM_USER), Pair(window, WM_PAINT), Pair(window, WM_TIMER)));
}

TEST_F(PaintTest, ParentsArePaintedBeforeTheirChildren)
{
    const HWND parent = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50});
    const HWND child = m_log.create(WS_CHILD | WS_VISIBLE, parent, {10, 10, 60, 30});
    // Drops the messages of creation but leaves both windows invalid, so the pump delivers their
    // first paint.
    m_log.clear();
    m_driver.pump();
    EXPECT_THAT(m_log.of({WM_PAINT}), ElementsAre(Pair(parent, WM_PAINT), Pair(child, WM_PAINT)));
}

TEST_F(PaintTest, InvalidatingAParentReachesItsChildrenUnlessItClipsThem)
{
    for (DWORD clip : {0u, static_cast<unsigned>(WS_CLIPCHILDREN)})
    {
        const HWND parent = m_log.create(WS_POPUP | WS_VISIBLE | clip, nullptr, {0, 0, 100, 50});
        const HWND child = m_log.create(WS_CHILD | WS_VISIBLE, parent, {10, 10, 60, 30});
        m_driver.pump();
        m_log.clear();

        InvalidateRect(parent, nullptr, TRUE);
        m_driver.pump();

        // A child is painted after its parent, so if it was painted at all its message is the last
        // one. With WS_CLIPCHILDREN the last one is the parent's.
        const bool childPainted =
            !m_log.of({WM_PAINT}).empty() &&
            m_log.of({WM_PAINT}).back() == std::make_pair(child, UINT{WM_PAINT});
        EXPECT_EQ(childPainted, clip == 0) << clip;
        DestroyWindow(parent);
    }
}

TEST_F(PaintTest, UpdateWindowAndRedrawWindowPaintAtOnce)
{
    const HWND parent = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50});
    const HWND child = m_log.create(WS_CHILD | WS_VISIBLE, parent, {10, 10, 60, 30});
    m_driver.pump();
    m_log.clear();

    UpdateWindow(parent);
    EXPECT_TRUE(m_log.of({WM_PAINT}).empty()) << "nothing was invalid";

    InvalidateRect(parent, nullptr, FALSE);
    // There is no pump from here on: the messages must already be in the log when the call
    // returns.
    UpdateWindow(parent);
    EXPECT_THAT(m_log.of({WM_PAINT}), ElementsAre(Pair(parent, WM_PAINT), Pair(child, WM_PAINT)));

    m_log.clear();
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The background is erased when the paint handler begins to paint.
    EXPECT_THAT(m_log.of({WM_ERASEBKGND, WM_PAINT}),
                ElementsAre(Pair(child, WM_PAINT), Pair(child, WM_ERASEBKGND)));
}

TEST_F(PaintTest, APaintHandlerThatValidatesNothingIsNotCalledAgainAndAgain)
{
    const HWND window = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50});
    // Returns without BeginPaint or ValidateRect, so the handler itself never makes the window
    // valid; the pump must still come to an end after one WM_PAINT.
    m_log.answer(window, WM_PAINT,
                 [](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return 0; });
    m_driver.pump();
    EXPECT_EQ(m_log.of({WM_PAINT}).size(), 1u);
}

TEST_F(PaintTest, MovingAChildExposesItsOldPlaceInTheParent)
{
    // With WS_CLIPCHILDREN the child's own area stays out of the parent's paint, which leaves just
    // the vacated place to be seen.
    const HWND parent =
        m_log.create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, nullptr, {0, 0, 100, 50});
    const HWND child = m_log.create(WS_CHILD | WS_VISIBLE, parent, {10, 10, 30, 30});
    paintByBeginPaint(parent);
    m_driver.pump();
    m_painted.clear();

    // The child goes from (10, 10)-(30, 30) to (50, 10)-(70, 30). The two places do not overlap,
    // so the whole old one is exposed.
    MoveWindow(child, 50, 10, 20, 20, TRUE);
    m_driver.pump();

    ASSERT_EQ(m_painted.size(), 1u);
    EXPECT_TRUE((m_painted[0] == RECT{10, 10, 30, 30}));
}

// What is still to paint is kept apart from the windows, so every way a window stops
// or starts needing paint must leave the other windows' paint as it was.
TEST_F(PaintTest, WindowsStartingAndStoppingToNeedPaintLeaveTheOthersPaintAsItWas)
{
    // A change is applied to two windows that have nothing left to paint; the flags say which of
    // them the next pump must paint, exactly once.
    struct Case
    {
        const char* name;
        std::function<void(HWND first, HWND second)> change;
        bool firstPainted;
        bool secondPainted;
    };
    const RECT corner{0, 0, 10, 10};
    const Case cases[] = {
        {"nothing invalid", [](HWND, HWND) {}, false, false},
        {"both invalidated",
         [](HWND first, HWND second)
         {
             InvalidateRect(first, nullptr, TRUE);
             InvalidateRect(second, nullptr, TRUE);
         },
         true, true},
        {"one validated again",
         [](HWND first, HWND second)
         {
             InvalidateRect(first, nullptr, TRUE);
             InvalidateRect(second, nullptr, TRUE);
             ValidateRect(first, nullptr);
         },
         false, true},
        {"a part validated",
         [&corner](HWND first, HWND)
         {
             InvalidateRect(first, nullptr, TRUE);
             // Only the 10 by 10 corner becomes valid; the rest of the window still needs its
             // paint.
             ValidateRect(first, &corner);
         },
         true, false},
        {"an invalid window destroyed",
         [](HWND first, HWND second)
         {
             InvalidateRect(first, nullptr, TRUE);
             InvalidateRect(second, nullptr, TRUE);
             DestroyWindow(first);
         },
         false, true},
        {"a valid window destroyed",
         [](HWND first, HWND second)
         {
             InvalidateRect(second, nullptr, TRUE);
             DestroyWindow(first);
         },
         false, true},
        {"an invalid window hidden",
         [](HWND first, HWND second)
         {
             InvalidateRect(first, nullptr, TRUE);
             ShowWindow(first, SW_HIDE);
             InvalidateRect(second, nullptr, TRUE);
         },
         false, true},
        {"a hidden window invalidated",
         [](HWND first, HWND)
         {
             ShowWindow(first, SW_HIDE);
             InvalidateRect(first, nullptr, TRUE);
         },
         false, false},
        {"an internal paint, then one taken back",
         [](HWND first, HWND second)
         {
             // An internal paint asks for WM_PAINT without any invalid area, so it has to be
             // remembered and withdrawn separately from invalid rectangles.
             RedrawWindow(first, nullptr, nullptr, RDW_INTERNALPAINT);
             RedrawWindow(second, nullptr, nullptr, RDW_INTERNALPAINT);
             RedrawWindow(second, nullptr, nullptr, RDW_VALIDATE | RDW_NOINTERNALPAINT);
         },
         true, false},
        {"all validated at once",
         [](HWND first, HWND second)
         {
             InvalidateRect(first, nullptr, TRUE);
             InvalidateRect(second, nullptr, TRUE);
             // A null window addresses all windows of the desktop, so both are validated by one
             // call.
             RedrawWindow(nullptr, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
         },
         false, false},
        {"the invalid part scrolled away",
         [&corner](HWND first, HWND)
         {
             InvalidateRect(first, &corner, TRUE);
             // The invalid rows 0 to 10 move up by 20 to -20 to -10, outside the client area. The
             // flags are 0, so the uncovered strip is not invalidated in exchange.
             ScrollWindowEx(first, 0, -20, nullptr, nullptr, nullptr, nullptr, 0);
         },
         false, false},
        {"painted at once, then the other invalidated",
         [](HWND first, HWND second)
         {
             InvalidateRect(first, nullptr, TRUE);
             // This paint happens inside the change and is cleared from the log before the pump,
             // so the first window counts as not painted.
             UpdateWindow(first);
             InvalidateRect(second, nullptr, TRUE);
         },
         false, true},
    };
    for (const Case& c : cases)
    {
        const HWND first = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50});
        // Starts at y 60 while the first window ends at 50, so hiding or destroying the first
        // cannot expose any of the second.
        const HWND second = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 60, 100, 110});
        paintByBeginPaint(first);
        paintByBeginPaint(second);
        m_driver.pump();
        m_log.clear();

        c.change(first, second);
        // Forgets whatever the change itself sent, so only paints still pending afterwards are
        // counted.
        m_log.clear();
        m_driver.pump();

        const auto painted = m_log.of({WM_PAINT});
        const auto paintedWindow = [&painted](HWND window) {
            return std::count(painted.begin(), painted.end(),
                              std::make_pair(window, UINT{WM_PAINT}));
        };
        // Comparing with an exact count also catches a window that is painted twice.
        EXPECT_EQ(paintedWindow(first), c.firstPainted ? 1 : 0) << c.name;
        EXPECT_EQ(paintedWindow(second), c.secondPainted ? 1 : 0) << c.name;
        DestroyWindow(first);
        DestroyWindow(second);
    }
}
} // namespace
