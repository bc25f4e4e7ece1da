/*
 * Sets up a window's own vertical scroll bar and checks when it shows, where its position is held,
 * and which WM_VSCROLL messages mouse actions produce. The window only records these messages and
 * never moves the thumb in reply, so the positions reported come from the bar and the driver's
 * actions.
 */
#include "MessageLog.h"

#include <HeadlessTest.h>

#include <gmock/gmock.h>

namespace
{
using qelvane::test::MessageLog;
using testing::ElementsAre;

class ScrollBarTest : public qelvane::test::HeadlessTest
{
protected:
    void SetUp() override
    {
        // The window is 200 wide and 400 high, with no bar until a test sets a range.
        m_window = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 300, 500});
        m_driver.pump();
        m_log.clear();
    }

    // The range is 0 to maximum inclusive, so it holds maximum + 1 positions.
    void setBar(int maximum, UINT page, int position)
    {
        SCROLLINFO info{
            sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, maximum, page, position, 0};
        SetScrollInfo(m_window, SB_VERT, &info, TRUE);
    }

    // Pairs of scroll code and position, from the low and high words of wParam.
    std::vector<std::pair<WORD, WORD>> scrolls() const
    {
        std::vector<std::pair<WORD, WORD>> codes;
        for (const auto& m : m_log.all())
            if (m.message == WM_VSCROLL)
                codes.emplace_back(LOWORD(m.wParam), HIWORD(m.wParam));
        return codes;
    }

    MessageLog m_log;
    HWND m_window = nullptr;
};

TEST_F(ScrollBarTest, AScrollBarShowsWhileTheRangeExceedsThePageAndTakesRoomFromTheClient)
{
    setBar(600, 400, 0);
    RECT client;
    GetClientRect(m_window, &client);
    EXPECT_TRUE(GetWindowLongPtrW(m_window, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(m_log.of({WM_SIZE}).size(), 1u);

    // 0 to 600 are 601 positions; a page of 601 covers them all, so the bar goes and the client
    // regains its full width.
    setBar(600, 601, 0);
    GetClientRect(m_window, &client);
    EXPECT_FALSE(GetWindowLongPtrW(m_window, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(client.right, 200);
}

TEST_F(ScrollBarTest, ThePositionStaysWhereAWholePageStillFits)
{
    setBar(600, 400, 550);
    // The last position with a full page is 600 - 400 + 1 = 201: positions 201 to 600 are exactly
    // 400.
    EXPECT_EQ(GetScrollPos(m_window, SB_VERT), 201);
    setBar(600, 400, -5);
    EXPECT_EQ(GetScrollPos(m_window, SB_VERT), 0);
}

TEST_F(ScrollBarTest, ClicksOnArrowsAndTrackReportScrollCodesThenTheEnd)
{
    setBar(600, 200, 0);
    // Setting the bar changes the client area and logs messages of its own.
    m_log.clear();
    m_driver.clickScrollBar(m_window, SB_VERT, SB_LINEDOWN);
    m_driver.clickScrollBar(m_window, SB_VERT, SB_PAGEDOWN);
    m_driver.clickScrollBar(m_window, SB_VERT, SB_LINEUP);
    EXPECT_THAT(scrolls(),
                ElementsAre(std::make_pair(SB_LINEDOWN, 0), std::make_pair(SB_ENDSCROLL, 0),
                            std::make_pair(SB_PAGEDOWN, 0), std::make_pair(SB_ENDSCROLL, 0),
                            std::make_pair(SB_LINEUP, 0), std::make_pair(SB_ENDSCROLL, 0)));
    for (const auto& m : m_log.all())
    {
        if (m.message == WM_VSCROLL)
        {
            EXPECT_EQ(m.lParam, 0) << "a window's own scroll bar names no control";
        }
    }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksItAndReportsWhereItWasLeft)
{
    setBar(600, 200, 0);
    m_log.clear();
    m_driver.dragScrollThumb(m_window, SB_VERT, 300);
    const auto codes = scrolls();
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0].first, SB_THUMBTRACK);
    EXPECT_EQ(codes[1].first, SB_THUMBPOSITION);
    // The final position must repeat the last one tracked, whatever pixel rounding made of the 300
    // asked for.
    EXPECT_EQ(codes[1].second, codes[0].second);
    EXPECT_NEAR(codes[1].second, 300, 10) << "a pixel of the track is worth several positions";
    EXPECT_EQ(codes[2].first, SB_ENDSCROLL);
}
} // namespace
