/*
 * Drives the desktop from outside its window procedures: it queues input, moves the clock, marks
 * keys as held and stores one handler for idle time and one for popup menus. Queued input is
 * stamped with the clock, so the clock has to be advanced before the input that should carry the
 * later time. Held keys are kept apart from the desktop's own key state. Resetting clears both,
 * along with the windows, queues, timers, hooks and handlers.
 */
#include "Headless.h"

#include "Desktop.h"

#include <algorithm>

namespace user::headless
{
namespace
{
IdleHandler& idleHandler()
{
    static IdleHandler handler;
    return handler;
}

PopupMenuHandler& popupMenuHandler()
{
    static PopupMenuHandler handler;
    return handler;
}

BYTE s_held[256]{};
} // namespace

void setIdleHandler(IdleHandler handler)
{
    idleHandler() = std::move(handler);
}

bool runIdleHandler()
{
    // A copy: the handler may replace itself.
    IdleHandler handler = idleHandler();
    return handler && handler();
}

void setPopupMenuHandler(PopupMenuHandler handler)
{
    popupMenuHandler() = std::move(handler);
}

UINT answerPopupMenu(const PopupMenuRequest& request)
{
    PopupMenuHandler handler = popupMenuHandler();
    // Without a handler the answer is 0.
    return handler ? handler(request) : 0;
}

void advanceClock(DWORD milliseconds)
{
    desktop().clock += milliseconds;
}

void postInput(const MSG& message)
{
    MSG queued = message;
    queued.time = desktop().clock;
    desktop().input.push_back(queued);
}

bool isKeyHeld(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < 256 && s_held[virtualKey] != 0;
}

void holdKey(int virtualKey, bool down)
{
    if (virtualKey >= 0 && virtualKey < 256)
        s_held[virtualKey] = down ? 1 : 0;
}

std::size_t hookCount(int type)
{
    const auto& hooks = desktop().hooks;
    return static_cast<std::size_t>(std::count_if(
        hooks.begin(), hooks.end(), [type](const Hook& hook) { return hook.type == type; }));
}

void reset()
{
    Desktop& d = desktop();
    // A copy, since destroying windows changes the list. This comes first, so what the windows
    // post while closing is cleared below.
    for (HWND top : std::vector<HWND>(d.topLevel()))
        DestroyWindow(top);
    d.posted.clear();
    d.input.clear();
    d.quitPosted = false;
    d.timers.clear();
    for (const Hook& hook : std::vector<Hook>(d.hooks))
        UnhookWindowsHookEx(hook.handle);
    d.focus = d.active = d.capture = nullptr;
    std::fill(std::begin(d.keys), std::end(d.keys), BYTE{0});
    std::fill(std::begin(s_held), std::end(s_held), BYTE{0});
    idleHandler() = nullptr;
    popupMenuHandler() = nullptr;
}
} // namespace user::headless
