#include "MessageLog.h"

#include <HeadlessTest.h>

#include <gmock/gmock.h>

namespace
{
using qelvane::test::MessageLog;
using testing::ElementsAre;
using testing::Pair;

class PaintTest : public qelvane::test::HeadlessTest
{
protected:
    // Paints through BeginPaint and keeps what it was asked to paint.
    void paintByBeginPaint(HWND window)
    {
        log.answer(window, WM_PAINT,
                   [this](HWND self, UINT, WPARAM, LPARAM) -> std::optional<LRESULT>
                   {
                       PAINTSTRUCT ps;
                       BeginPaint(self, &ps);
                       painted.push_back(ps.rcPaint);
                       erasedBeforehand.push_back(ps.fErase == FALSE);
                       EndPaint(self, &ps);
                       return 0;
                   });
    }

    MessageLog log;
    std::vector<RECT> painted;
    std::vector<bool> erasedBeforehand;
};

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PaintTest, AnInvalidWindowGetsOnePaintMessageForAllItsInvalidParts)
{
    const HWND window = log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50});
    paintByBeginPaint(window);
    driver.pump();
    painted.clear();
    log.clear();

    const RECT first{10, 10, 20, 20};
    const RECT second{30, 5, 40, 15};
    InvalidateRect(window, &first, FALSE);
    InvalidateRect(window, &second, TRUE);
    driver.pump();
    driver.pump();

    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE((painted[0] == RECT{10, 5, 40, 20}));
    EXPECT_THAT(log.of({WM_ERASEBKGND}), ElementsAre(Pair(window, WM_ERASEBKGND)));
    EXPECT_TRUE(erasedBeforehand[0]);
}

TEST_F(PaintTest, HiddenWindowsAreNotPaintedAndShowingAWindowPaintsItWhole)
{
    const HWND window = log.create(WS_POPUP, nullptr, {0, 0, 100, 50});
    paintByBeginPaint(window);
    InvalidateRect(window, nullptr, TRUE);
    driver.pump();
    EXPECT_TRUE(painted.empty());

    ShowWindow(window, SW_SHOW);
    driver.pump();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE((painted[0] == RECT{0, 0, 100, 50}));
}

TEST_F(PaintTest, PaintComesAfterPostedMessagesAndBeforeTimers)
{
    const HWND window = log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50});
    driver.pump();
    log.clear();
    SetTimer(window, 1, 100, nullptr);
    InvalidateRect(window, nullptr, FALSE);
    PostMessageW(window, WM_USER, 0, 0);
    driver.rest(100);

    EXPECT_THAT(log.of({WM_USER, WM_PAINT, WM_TIMER}),
                ElementsAre(Pair(window, WM_USER), Pair(window, WM_PAINT), Pair(window, WM_TIMER)));
}

TEST_F(PaintTest, ParentsArePaintedBeforeTheirChildren)
{
    const HWND parent = log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50});
    const HWND child = log.create(WS_CHILD | WS_VISIBLE, parent, {10, 10, 60, 30});
    log.clear();
    driver.pump();
    EXPECT_THAT(log.of({WM_PAINT}), ElementsAre(Pair(parent, WM_PAINT), Pair(child, WM_PAINT)));
}

TEST_F(PaintTest, InvalidatingAParentReachesItsChildrenUnlessItClipsThem)
{
    for (DWORD clip : {0u, static_cast<unsigned>(WS_CLIPCHILDREN)})
    {
        const HWND parent = log.create(WS_POPUP | WS_VISIBLE | clip, nullptr, {0, 0, 100, 50});
        const HWND child = log.create(WS_CHILD | WS_VISIBLE, parent, {10, 10, 60, 30});
        driver.pump();
        log.clear();

        InvalidateRect(parent, nullptr, TRUE);
        driver.pump();

        const bool childPainted =
            !log.of({WM_PAINT}).empty() &&
            log.of({WM_PAINT}).back() == std::make_pair(child, UINT{WM_PAINT});
        EXPECT_EQ(childPainted, clip == 0) << clip;
        DestroyWindow(parent);
    }
}

TEST_F(PaintTest, UpdateWindowAndRedrawWindowPaintAtOnce)
{
    const HWND parent = log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50});
    const HWND child = log.create(WS_CHILD | WS_VISIBLE, parent, {10, 10, 60, 30});
    driver.pump();
    log.clear();

    UpdateWindow(parent);
    EXPECT_TRUE(log.of({WM_PAINT}).empty()) << "nothing was invalid";

    InvalidateRect(parent, nullptr, FALSE);
    UpdateWindow(parent);
    EXPECT_THAT(log.of({WM_PAINT}), ElementsAre(Pair(parent, WM_PAINT), Pair(child, WM_PAINT)));

    log.clear();
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The background is erased when the paint handler begins to paint.
    EXPECT_THAT(log.of({WM_ERASEBKGND, WM_PAINT}),
                ElementsAre(Pair(child, WM_PAINT), Pair(child, WM_ERASEBKGND)));
}

TEST_F(PaintTest, APaintHandlerThatValidatesNothingIsNotCalledAgainAndAgain)
{
    const HWND window = log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 100, 50});
    log.answer(window, WM_PAINT,
               [](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return 0; });
    driver.pump();
    EXPECT_EQ(log.of({WM_PAINT}).size(), 1u);
}

TEST_F(PaintTest, MovingAChildExposesItsOldPlaceInTheParent)
{
    const HWND parent =
        log.create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, nullptr, {0, 0, 100, 50});
    const HWND child = log.create(WS_CHILD | WS_VISIBLE, parent, {10, 10, 30, 30});
    paintByBeginPaint(parent);
    driver.pump();
    painted.clear();

    MoveWindow(child, 50, 10, 20, 20, TRUE);
    driver.pump();

    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE((painted[0] == RECT{10, 10, 30, 30}));
}
} // namespace
