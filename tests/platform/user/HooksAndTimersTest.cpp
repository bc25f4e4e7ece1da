/*
 * Checks the message queue: a hook that sees and empties messages, timers that follow the driver's
 * clock, and peeking with a window filter. SetUp makes one logging window and clears the log, so
 * each test starts from silence. Messages are then posted or time is let pass, and the tests
 * compare what the hook or the window received.
 */
#include "MessageLog.h"

#include <HeadlessTest.h>

#include <gmock/gmock.h>

namespace
{
using qelvane::test::MessageLog;
using testing::ElementsAre;

std::vector<std::pair<UINT, WPARAM>> s_hooked;
HHOOK s_hook = nullptr;

// Records each message it is shown and blanks WM_USER + 1 when it is being removed from the queue.
// A blank MSG has no window, so dispatching it reaches nobody. A peek without removal is recorded
// but left unchanged.
LRESULT CALLBACK swallowUserPlusOne(int code, WPARAM wParam, LPARAM lParam)
{
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code >= 0)
    {
        s_hooked.emplace_back(message->message, wParam);
        if (wParam == PM_REMOVE && message->message == WM_USER + 1)
            *message = MSG{};
    }
    return CallNextHookEx(s_hook, code, wParam, lParam);
}

class HooksAndTimersTest : public qelvane::test::HeadlessTest
{
protected:
    void SetUp() override
    {
        s_hooked.clear();
        m_window = m_log.create(WS_POPUP | WS_VISIBLE);
        // Delivers what the new window still has waiting before the log is cleared, so that it
        // cannot turn up in a test.
        m_driver.pump();
        m_log.clear();
    }

    MessageLog m_log;
    HWND m_window = nullptr;
};

TEST_F(HooksAndTimersTest, AGetMessageHookSeesTakenMessagesAndMayEmptyThem)
{
    s_hook = SetWindowsHookExW(WH_GETMESSAGE, swallowUserPlusOne, nullptr, GetCurrentThreadId());
    ASSERT_NE(s_hook, nullptr);
    PostMessageW(m_window, WM_USER + 1, 0, 0);
    PostMessageW(m_window, WM_USER + 2, 0, 0);
    MSG peeked;
    PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE);
    m_driver.pump();
    UnhookWindowsHookEx(s_hook);
    PostMessageW(m_window, WM_USER + 1, 0, 0);
    m_driver.pump();

    // The peek shows the first message without taking it, so it is recorded twice. The last post
    // came after the hook was removed, so it is missing here but reaches the window below.
    EXPECT_THAT(s_hooked, ElementsAre(std::make_pair(WM_USER + 1, PM_NOREMOVE),
                                      std::make_pair(WM_USER + 1, PM_REMOVE),
                                      std::make_pair(WM_USER + 2, PM_REMOVE)));
    EXPECT_THAT(m_log.messagesOf(m_window), ElementsAre(WM_USER + 2, WM_USER + 1));
}

TEST_F(HooksAndTimersTest, TimersFallDueOnlyAsTimePasses)
{
    SetTimer(m_window, 7, 100, nullptr);
    m_driver.rest(60);
    EXPECT_TRUE(m_log.of({WM_TIMER}).empty());
    // 60 and 40 make up the period of 100, so the timer falls due exactly now.
    m_driver.rest(40);
    EXPECT_EQ(m_log.of({WM_TIMER}).size(), 1u);
    EXPECT_EQ(m_log.all().back().wParam, 7u);
    // This span covers ten periods, yet it adds a single message, because missed ticks are not
    // made up.
    m_driver.rest(1000);
    EXPECT_EQ(m_log.of({WM_TIMER}).size(), 2u) << "a late timer comes once";
    KillTimer(m_window, 7);
    m_driver.rest(1000);
    EXPECT_EQ(m_log.of({WM_TIMER}).size(), 2u);
}

TEST_F(HooksAndTimersTest, AWaitingLoopLetsTimeRunToTheNextTimer)
{
    const DWORD start = GetTickCount();
    SetTimer(m_window, 1, 250, nullptr);
    MSG message;
    ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
    // The wait moves the tick count by exactly the timer's period.
    EXPECT_EQ(GetTickCount() - start, 250u);
}

TEST_F(HooksAndTimersTest, AWindowFilterTakesTheMessagesOfTheWindowAndItsChildrenOnly)
{
    const HWND child = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                       m_window, nullptr, nullptr, nullptr);
    const HWND other = m_log.create(WS_POPUP | WS_VISIBLE);
    m_driver.pump();
    PostMessageW(other, WM_USER + 1, 0, 0);
    PostMessageW(child, WM_USER + 2, 0, 0);

    MSG taken{};
    // The message for the other window was posted first, but the filter passes over it and leaves
    // it queued for the unfiltered peek at the end.
    ASSERT_TRUE(PeekMessageW(&taken, m_window, 0, 0, PM_REMOVE));
    EXPECT_EQ(taken.hwnd, child);
    EXPECT_EQ(taken.message, WM_USER + 2u);
    EXPECT_FALSE(PeekMessageW(&taken, m_window, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(PeekMessageW(&taken, child, WM_USER + 1, WM_USER + 1, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageW(&taken, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(taken.hwnd, other);
}
} // namespace
