// Sending and posting messages.
#include "Desktop.h"
#include "WindowOps.h"

namespace
{
// The calls of a window's procedure for a window not among the recent answers: out of
// line, so that the calls that find it there cost no more than they need.
[[gnu::noinline]] LRESULT sendLookedUp(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    user::Window* window = user::desktop().find(handle);
    if (!window)
    {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const user::ProcedureCall call(window);
    return window->procedure(handle, message, wParam, lParam);
}

[[gnu::noinline]] LRESULT callLookedUp(WNDPROC procedure, HWND handle, UINT message, WPARAM wParam,
                                       LPARAM lParam)
{
    const user::ProcedureCall call(user::desktop().find(handle));
    return procedure(handle, message, wParam, lParam);
}
} // namespace

extern "C" LRESULT SendMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    user::Window* window = user::desktop().findRecent(handle);
    if (!window)
        return sendLookedUp(handle, message, wParam, lParam);
    const user::ProcedureCall call(window);
    return window->procedure(handle, message, wParam, lParam);
}

extern "C" LRESULT CallWindowProcW(WNDPROC procedure, HWND handle, UINT message, WPARAM wParam,
                                   LPARAM lParam)
{
    if (!procedure)
        return 0;
    user::Window* window = user::desktop().findRecent(handle);
    if (!window)
        return callLookedUp(procedure, handle, message, wParam, lParam);
    const user::ProcedureCall call(window);
    return procedure(handle, message, wParam, lParam);
}

extern "C" BOOL PostMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (handle && !user::window(handle))
        return FALSE;
    MSG posted{handle, message, wParam, lParam, user::desktop().clock, user::desktop().cursor};
    user::desktop().posted.push_back(posted);
    return TRUE;
}

extern "C" void PostQuitMessage(int exitCode)
{
    user::desktop().quitPosted = true;
    user::desktop().quitCode = exitCode;
}

namespace user
{
void forgetQueuedMessages(HWND window)
{
    std::erase_if(desktop().posted, [&](const MSG& m) { return m.hwnd == window; });
    std::erase_if(desktop().input, [&](const MSG& m) { return m.hwnd == window; });
    std::erase_if(desktop().timers, [&](const Timer& t) { return t.window == window; });
}
} // namespace user
