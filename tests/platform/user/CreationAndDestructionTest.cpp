/*
 * Checks the messages a window and its parent receive while windows are created and destroyed,
 * including creation that is refused and windows destroyed inside their own handlers. Each test
 * makes windows through one MessageLog, clears the log once the setup is done, performs the step
 * under test and compares the recorded order. Handlers installed with answer() make a window
 * refuse or destroy itself at a chosen message. Further tests cover calls from a second thread and
 * the values that handles may take.
 */
#include "MessageLog.h"

#include <HeadlessTest.h>

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
using qelvane::test::MessageLog;
using testing::ElementsAre;
using testing::Pair;

class CreationAndDestructionTest : public qelvane::test::HeadlessTest
{
protected:
    MessageLog m_log;
};

TEST_F(CreationAndDestructionTest, AVisibleChildIsCreatedSizedAndShownBeforeItsParentHears)
{
    const HWND parent = m_log.create(WS_POPUP);
    // Drops the parent's own creation messages, so that the log holds just what the child's
    // creation causes.
    m_log.clear();
    const HWND child = m_log.create(WS_CHILD | WS_VISIBLE, parent, {5, 6, 45, 26}, 7);
    ASSERT_NE(child, nullptr);

    EXPECT_THAT(m_log.messagesOf(child),
                ElementsAre(WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                            WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED));
    const auto notices = m_log.of({WM_PARENTNOTIFY});
    // The parent's notice is the last entry of the whole log, which proves that the child had
    // received all its own messages by then.
    ASSERT_EQ(m_log.all().back().message, static_cast<UINT>(WM_PARENTNOTIFY));
    EXPECT_EQ(notices.front().first, parent);
    EXPECT_EQ(LOWORD(m_log.all().back().wParam), WM_CREATE);
    // The high word carries the child's control id, the 7 given to create() above.
    EXPECT_EQ(HIWORD(m_log.all().back().wParam), 7);
    EXPECT_EQ(reinterpret_cast<HWND>(m_log.all().back().lParam), child);
}

TEST_F(CreationAndDestructionTest, OnlyTopLevelAndResizableWindowsAreAskedForTheirLimits)
{
    const HWND parent = m_log.create(WS_POPUP);
    struct Case
    {
        DWORD style;
        HWND parent;
        bool asked;
    };
    // WS_OVERLAPPEDWINDOW contains WS_THICKFRAME, but a plain popup is asked as well because it is
    // top-level. A child is asked only when it has the sizing frame.
    const Case cases[] = {
        {WS_POPUP, nullptr, true},
        {WS_OVERLAPPEDWINDOW, nullptr, true},
        {WS_CHILD, parent, false},
        {WS_CHILD | WS_THICKFRAME, parent, true},
    };
    for (const Case& c : cases)
    {
        m_log.clear();
        const HWND made = m_log.create(c.style, c.parent);
        const std::vector<UINT> messages = m_log.messagesOf(made);
        // A window that is asked gets WM_GETMINMAXINFO as its very first message, ahead of
        // WM_NCCREATE, so looking at the front entry is enough.
        EXPECT_EQ(!messages.empty() && messages.front() == WM_GETMINMAXINFO, c.asked) << c.style;
    }
}

TEST_F(CreationAndDestructionTest, ChildrenAreDestroyedInsideTheirParent)
{
    const HWND parent = m_log.create(WS_POPUP | WS_VISIBLE);
    const HWND first = m_log.create(WS_CHILD | WS_VISIBLE, parent);
    const HWND inner = m_log.create(WS_CHILD | WS_VISIBLE, first);
    const HWND second = m_log.create(WS_CHILD, parent);
    m_log.clear();

    ASSERT_TRUE(DestroyWindow(parent));

    // WM_DESTROY travels from the parent downwards, finishing the branch of first and inner before
    // second. WM_NCDESTROY comes back upwards, so inner ends before first and the parent ends
    // last, while its handle outlives those of its children. The hidden child takes part like the
    // visible ones.
    EXPECT_THAT(m_log.of({WM_DESTROY, WM_NCDESTROY}),
                ElementsAre(Pair(parent, WM_DESTROY), Pair(first, WM_DESTROY),
                            Pair(inner, WM_DESTROY), Pair(second, WM_DESTROY),
                            Pair(inner, WM_NCDESTROY), Pair(first, WM_NCDESTROY),
                            Pair(second, WM_NCDESTROY), Pair(parent, WM_NCDESTROY)));
    for (HWND gone : {parent, first, inner, second})
        EXPECT_FALSE(IsWindow(gone));
}

TEST_F(CreationAndDestructionTest, AParentHearsOfAChildsEndBeforeTheChildIsHidden)
{
    const HWND parent = m_log.create(WS_POPUP | WS_VISIBLE);
    const HWND child = m_log.create(WS_CHILD | WS_VISIBLE, parent, {0, 0, 10, 10}, 3);
    const HWND quiet =
        m_log.create(WS_CHILD | WS_VISIBLE, parent, {0, 0, 10, 10}, 4, WS_EX_NOPARENTNOTIFY);
    m_log.clear();

    DestroyWindow(child);
    DestroyWindow(quiet);

    // The notice to the parent precedes the WM_WINDOWPOSCHANGED that comes from hiding the child.
    // The second child has WS_EX_NOPARENTNOTIFY, so its end shows the same steps without the
    // notice.
    EXPECT_THAT(m_log.of({WM_PARENTNOTIFY, WM_WINDOWPOSCHANGED, WM_DESTROY}),
                ElementsAre(Pair(parent, WM_PARENTNOTIFY), Pair(child, WM_WINDOWPOSCHANGED),
                            Pair(child, WM_DESTROY), Pair(quiet, WM_WINDOWPOSCHANGED),
                            Pair(quiet, WM_DESTROY)));
    EXPECT_FALSE(IsWindowVisible(child));
}

TEST_F(CreationAndDestructionTest, CreationRefusedByTheWindowLeavesNoWindow)
{
    const HWND parent = m_log.create(WS_POPUP);
    for (UINT refusing : {static_cast<UINT>(WM_NCCREATE), static_cast<UINT>(WM_CREATE)})
    {
        // The answer is keyed to the null window because the new handle is not known before
        // create() returns. WM_NCCREATE refuses with 0 and WM_CREATE with -1; a 0 from WM_CREATE
        // would let the creation go on.
        m_log.answer(nullptr, refusing,
                     [refusing](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT>
                     { return refusing == WM_NCCREATE ? 0 : -1; });
        m_log.clear();
        EXPECT_EQ(m_log.create(WS_CHILD | WS_VISIBLE, parent), nullptr);
        EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
        // Even a window refused at WM_NCCREATE gets WM_NCDESTROY as its last message.
        EXPECT_EQ(m_log.all().back().message, static_cast<UINT>(WM_NCDESTROY));
        // Without this the first round's refusal would still stand, and the second round would
        // stop at WM_NCCREATE and never reach WM_CREATE.
        m_log.answer(nullptr, refusing, nullptr);
    }
}

TEST_F(CreationAndDestructionTest, AWindowMayDestroyItselfInItsOwnHandler)
{
    const HWND parent = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 200, 100});
    const HWND child = m_log.create(WS_CHILD | WS_VISIBLE, parent, {10, 10, 60, 40}, 9);
    // Starts at a value other than the expected 0, so the check also proves that the handler ran.
    LONG_PTR styleAfterwards = -1;
    m_log.answer(child, WM_LBUTTONDOWN,
                 [&](HWND self, UINT, WPARAM, LPARAM) -> std::optional<LRESULT>
                 {
                     // The calls after this one use a handle whose window is already gone, while
                     // its handler is still running. They must do no harm: the style reads as 0
                     // and the posted message reaches nobody.
                     DestroyWindow(self);
                     styleAfterwards = GetWindowLongPtrW(self, GWL_STYLE);
                     DefWindowProcW(self, WM_PAINT, 0, 0);
                     PostMessageW(self, WM_USER, 0, 0);
                     return 0;
                 });
    m_log.clear();

    m_driver.click(child);

    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(styleAfterwards, 0);
    // The click also releases the button, but by then the child no longer exists to receive it.
    EXPECT_THAT(m_log.messagesOf(child), testing::Not(testing::Contains(WM_LBUTTONUP)));
    EXPECT_THAT(m_log.messagesOf(child), testing::Not(testing::Contains(WM_USER)));
    EXPECT_TRUE(IsWindow(parent));
}

TEST_F(CreationAndDestructionTest, AWindowDestroyedByANestedCallStaysReadableUntilTheOuterReturns)
{
    const HWND window = m_log.create(WS_POPUP | WS_VISIBLE);
    HWND other = nullptr;
    bool validAfterInner = true;
    m_log.answer(window, WM_USER + 2,
                 [&](HWND self, UINT, WPARAM, LPARAM) -> std::optional<LRESULT>
                 {
                     DestroyWindow(self);
                     // Another window made while this one is gone must not take its place.
                     other = m_log.create(WS_POPUP);
                     return 7;
                 });
    // The outer handler sends the message whose handler destroys the window, then goes on running
    // for that same window. Its result is the inner 7 plus 1, hence the 8 expected below.
    m_log.answer(window, WM_USER + 1,
                 [&](HWND self, UINT, WPARAM, LPARAM) -> std::optional<LRESULT>
                 {
                     const LRESULT inner = SendMessageW(self, WM_USER + 2, 0, 0);
                     validAfterInner = IsWindow(self) != FALSE;
                     DefWindowProcW(self, WM_PAINT, 0, 0);
                     return inner + 1;
                 });

    EXPECT_EQ(SendMessageW(window, WM_USER + 1, 0, 0), 8);
    EXPECT_FALSE(validAfterInner);
    EXPECT_FALSE(IsWindow(window));
    // The handlers are still registered for this handle, but a message sent to a destroyed window
    // does not reach them. The call returns 0 and sets the last error.
    EXPECT_EQ(SendMessageW(window, WM_USER + 1, 0, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_TRUE(IsWindow(other));
    DestroyWindow(other);
}

TEST_F(CreationAndDestructionTest, TheWindowSystemRefusesEveryThreadButItsOwn)
{
    const HWND window = m_log.create(WS_POPUP);
    std::vector<std::string> refusals;
    std::thread other(
        [&]
        {
            // The exception is caught inside the thread, since one leaving the thread function
            // would end the process. The second attempt shows that a refused thread is refused
            // again.
            for (int attempt = 0; attempt < 2; ++attempt)
                try
                {
                    IsWindow(window);
                }
                catch (const std::logic_error& refused)
                {
                    refusals.emplace_back(refused.what());
                }
        });
    // Joining first makes it sound to read the refusals, which the other thread filled without a
    // lock.
    other.join();

    EXPECT_THAT(refusals, testing::Each(testing::HasSubstr("one user-interface thread")));
    // Each() also holds for an empty list, so the count is what proves that both calls threw.
    EXPECT_EQ(refusals.size(), 2u);
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(CreationAndDestructionTest, AButtonMayBeDestroyedByTheHandlerOfItsClick)
{
    const HWND parent = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 200, 100});
    const HWND button = CreateWindowExW(0, L"Button", L"Go", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20,
                                        parent, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    int clicks = 0;
    m_log.answer(parent, WM_COMMAND,
                 [&](HWND, UINT, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT>
                 {
                     if (LOWORD(wParam) == 5 && HIWORD(wParam) == BN_CLICKED)
                     {
                         ++clicks;
                         // The message's lParam is the button's handle, so the button is destroyed
                         // while it is still telling its parent of the click.
                         DestroyWindow(reinterpret_cast<HWND>(lParam));
                     }
                     return 0;
                 });

    m_driver.click(button);

    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(IsWindow(button));
    // A button holds the mouse capture while it is pressed, and the capture must not stay with a
    // window that is gone.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CreationAndDestructionTest, HandlesAreSmallNeverReusedAndOfOneKindEach)
{
    const HWND first = m_log.create(WS_POPUP);
    DestroyWindow(first);
    const HWND second = m_log.create(WS_POPUP);
    const HMENU menu = CreateMenu();

    EXPECT_NE(second, first);
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(second), std::uintptr_t{0x80000000});
    // Cutting the handle to 32 bits and widening it again must give the same handle. Staying below
    // 0x80000000 means that sign extension would not change it either.
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(
                  static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(second)))),
              second);
    EXPECT_FALSE(IsWindow(first));
    // A menu handle must not pass for a window, even though both are plain handle values.
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(menu)));
    DestroyMenu(menu);
}
} // namespace
