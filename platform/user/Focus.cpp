// Keyboard focus, activation, mouse capture, enabled state and input state.
#include "Desktop.h"
#include "WindowOps.h"

#include <cstdlib>

namespace
{
using user::desktop;
using user::Window;

// A window counts as enabled here only when neither it nor a window up its parent chain has
// WS_DISABLED, so a button inside a disabled dialog is refused although its own style is clear.
// The walk ends at a null parent or at one the desktop no longer finds.
bool enabledWithAncestors(const Window& window)
{
    for (const Window* current = &window; current;
         current = current->parent ? desktop().find(current->parent) : nullptr)
        if (current->style & WS_DISABLED)
            return false;
    return true;
}

HWND rootOf(HWND handle)
{
    return handle ? GetAncestor(handle, GA_ROOT) : nullptr;
}
} // namespace

namespace user
{
// A window counts as its own ancestor, so callers can test "this window or anything inside it"
// with one call. A handle that the desktop doesn't find gives false.
bool isAncestor(HWND ancestor, HWND handle)
{
    for (const Window* current = desktop().find(handle); current;
         current = current->parent ? desktop().find(current->parent) : nullptr)
        if (current->handle == ancestor)
            return true;
    return false;
}

// Takes focus, capture and activation away from a window. Each piece of state is cleared before
// its message goes out, so a handler that asks for it no longer sees the departing window.
void leaveWindow(const Window& window)
{
    Desktop& d = desktop();
    if (d.focus && isAncestor(window.handle, d.focus))
    {
        const HWND lost = d.focus;
        d.focus = nullptr;
        SendMessageW(lost, WM_KILLFOCUS, 0, 0);
    }
    if (d.capture && isAncestor(window.handle, d.capture))
        ReleaseCapture();
    if (d.active == window.handle)
    {
        const HWND owner = window.owner && desktop().find(window.owner) ? window.owner : nullptr;
        // With active already null, SetActiveWindow(owner) below finds no previous window and
        // doesn't send the deactivation messages a second time.
        d.active = nullptr;
        SendMessageW(window.handle, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(window.handle, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                     reinterpret_cast<LPARAM>(owner));
        if (owner)
            SetActiveWindow(owner);
    }
}
} // namespace user

extern "C" HWND SetFocus(HWND handle)
{
    user::Desktop& d = desktop();
    if (handle)
    {
        const Window* window = user::window(handle);
        if (!window || !enabledWithAncestors(*window))
            return nullptr;
        const HWND top = rootOf(handle);
        // Activation comes before the focus change and may itself take the focus from a window
        // outside the new top-level one. That is why the previous focus is read only afterwards: a
        // window that has already had WM_KILLFOCUS doesn't get another.
        if (top != d.active)
            SetActiveWindow(top);
        // The activation messages run window procedures, which may have destroyed the target.
        if (!user::window(handle))
            return nullptr;
    }
    const HWND previous = d.focus;
    if (previous == handle)
        return previous;
    if (previous && desktop().find(previous))
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    // The WM_KILLFOCUS handler may have destroyed the target too; the focus then ends up on no
    // window.
    if (handle && !desktop().find(handle))
        handle = nullptr;
    d.focus = handle;
    if (handle)
        SendMessageW(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

extern "C" HWND GetFocus()
{
    return desktop().focus;
}

// Activation belongs to top-level windows, so a child's handle is replaced by its root. A null
// handle deactivates the current window without activating another.
extern "C" HWND SetActiveWindow(HWND handle)
{
    user::Desktop& d = desktop();
    const HWND top = rootOf(handle);
    if (handle && !top)
        return nullptr;
    const HWND previous = d.active;
    if (top == previous)
        return previous;
    if (previous && desktop().find(previous))
    {
        SendMessageW(previous, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                     reinterpret_cast<LPARAM>(top));
    }
    // Looked up again because the deactivation handlers may have destroyed the window.
    d.active = top && desktop().find(top) ? top : nullptr;
    // The focus survives only inside the newly active window; otherwise it is dropped before the
    // new window hears of its activation.
    if (d.focus && (!d.active || !user::isAncestor(d.active, d.focus)))
    {
        const HWND lost = d.focus;
        d.focus = nullptr;
        if (desktop().find(lost))
            SendMessageW(lost, WM_KILLFOCUS, 0, 0);
    }
    if (d.active)
    {
        auto& order = desktop().topLevel();
        // The active window moves to the front of the z-order: activating C in [A, B, C] gives [C,
        // A, B].
        std::erase(order, d.active);
        order.insert(order.begin(), d.active);
        SendMessageW(d.active, WM_NCACTIVATE, TRUE, 0);
        SendMessageW(d.active, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0),
                     reinterpret_cast<LPARAM>(previous));
    }
    return previous;
}

extern "C" HWND GetActiveWindow()
{
    return desktop().active;
}

extern "C" HWND GetForegroundWindow()
{
    return desktop().active;
}

extern "C" BOOL SetForegroundWindow(HWND handle)
{
    if (!user::window(handle))
        return FALSE;
    SetActiveWindow(handle);
    return TRUE;
}

extern "C" HWND SetCapture(HWND handle)
{
    user::Desktop& d = desktop();
    if (!user::window(handle))
        return nullptr;
    const HWND previous = d.capture;
    if (previous == handle)
        return previous;
    // Stored before the old holder is told, so GetCapture inside its WM_CAPTURECHANGED handler
    // returns the new one.
    d.capture = handle;
    if (previous && desktop().find(previous))
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    return previous;
}

extern "C" BOOL ReleaseCapture()
{
    user::Desktop& d = desktop();
    const HWND previous = d.capture;
    // Cleared first, so a handler that calls ReleaseCapture again finds no holder and the message
    // isn't repeated.
    d.capture = nullptr;
    if (previous && desktop().find(previous))
        SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

extern "C" HWND GetCapture()
{
    return desktop().capture;
}

extern "C" BOOL EnableWindow(HWND handle, BOOL enable)
{
    Window* window = user::window(handle);
    if (!window)
        return FALSE;
    const BOOL wasDisabled = (window->style & WS_DISABLED) ? TRUE : FALSE;
    // Both sides mean "enabled", before and after the call. When they agree nothing changes and
    // WM_ENABLE isn't sent: an enabled window with enable TRUE returns FALSE here.
    if ((wasDisabled == FALSE) == (enable != FALSE))
        return wasDisabled;
    if (enable)
        window->style &= ~WS_DISABLED;
    else
    {
        // The bit is set before the focus is dropped, so a WM_KILLFOCUS handler can't put the
        // focus back into this window: SetFocus refuses it.
        window->style |= WS_DISABLED;
        if (desktop().focus && user::isAncestor(handle, desktop().focus))
            SetFocus(nullptr);
    }
    SendMessageW(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

extern "C" BOOL IsWindowEnabled(HWND handle)
{
    const Window* window = user::window(handle);
    return window && user::isEnabled(*window) ? TRUE : FALSE;
}

extern "C" SHORT GetKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    const BYTE state = desktop().keys[virtualKey];
    // Bit 7 of the stored byte is "down" and moves to the sign bit; bit 0 is the toggle and stays.
    // A byte of 0x81 becomes 0x8001, which is negative as a SHORT.
    return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

extern "C" SHORT GetAsyncKeyState(int virtualKey)
{
    return static_cast<SHORT>(GetKeyState(virtualKey) & 0x8000);
}

extern "C" BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    *point = desktop().cursor;
    return TRUE;
}

extern "C" BOOL SetCursorPos(int x, int y)
{
    desktop().cursor = POINT{x, y};
    return TRUE;
}

extern "C" HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = desktop().cursorShape;
    desktop().cursorShape = cursor;
    return previous;
}

extern "C" HCURSOR GetCursor()
{
    return desktop().cursorShape;
}

// The button's release, or a move beyond the drag distance, is already in the
// input queue when the press is handled: it decides at once.
extern "C" BOOL DragDetect(HWND handle, POINT point)
{
    constexpr LONG kDragDistance = 4;
    user::Desktop& d = desktop();
    if (!user::window(handle))
        return FALSE;
    while (!d.input.empty())
    {
        const MSG next = d.input.front();
        if (next.message == WM_MOUSEMOVE)
        {
            // A move of exactly 4 is still within the distance, 5 on either axis is a drag. The
            // deciding move stays in the queue for the code that tracks the drag.
            if (std::abs(next.pt.x - point.x) > kDragDistance ||
                std::abs(next.pt.y - point.y) > kDragDistance)
                return TRUE;
            d.input.pop_front();
            d.cursor = next.pt;
            continue;
        }
        if (next.message == WM_LBUTTONUP || next.message == WM_RBUTTONUP)
        {
            d.input.pop_front();
            d.cursor = next.pt;
            // The release is consumed here, so its effect on the key state is applied by hand: the
            // down bit goes and the toggle bit stays, 0x81 becoming 0x01.
            d.keys[next.message == WM_LBUTTONUP ? VK_LBUTTON : VK_RBUTTON] &= 0x01;
            return FALSE;
        }
        // Any other message stays queued and ends the scan as "no drag".
        break;
    }
    return FALSE;
}
