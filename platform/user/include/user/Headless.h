// What stands in for the screen, the devices and the passing of time: the test
// driver (and the host program) give the window system its input and answer what
// a person would answer. Nothing here is part of the Windows interface.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace user::headless
{
// Called when a message loop would wait for input (GetMessage or WaitMessage with
// nothing to hand out). Returns true when it has given the thread something to do.
// Without a handler, or when it declines, a wait with no timer left to fall due
// throws std::logic_error: the loop would wait for ever.
using IdleHandler = std::function<bool()>;
WINUSERAPI void setIdleHandler(IdleHandler handler);

struct MenuItemRecord
{
    UINT id = 0;
    std::wstring text;
    bool separator = false;
    bool grayed = false;
    bool checked = false;
    bool popup = false;
};

struct PopupMenuRequest
{
    HMENU menu = nullptr;
    UINT flags = 0;
    POINT point{};
    HWND owner = nullptr;
    std::vector<MenuItemRecord> items;
};

// Answers TrackPopupMenu with the command the person chooses, or 0 to dismiss the
// menu. Without a handler every popup menu is dismissed.
using PopupMenuHandler = std::function<UINT(const PopupMenuRequest&)>;
WINUSERAPI void setPopupMenuHandler(PopupMenuHandler handler);

// The clock moves only when told to (or when a loop waits for a timer): the
// given milliseconds pass, and the timers that fall due are handed out by the queue.
WINUSERAPI void advanceClock(DWORD milliseconds);

// Puts a keyboard or mouse message into the thread's input queue, as the devices
// would. Mouse messages carry client coordinates of msg.hwnd, and msg.pt the
// screen point, which becomes the cursor position when the message is taken.
WINUSERAPI void postInput(const MSG& message);

// The key state that the next posted input starts from (modifier keys held down
// by the driver), for the key flags of mouse messages.
WINUSERAPI bool isKeyHeld(int virtualKey);
WINUSERAPI void holdKey(int virtualKey, bool down);

// The hooks of that type (WH_GETMESSAGE, WH_CBT) installed on the thread.
WINUSERAPI std::size_t hookCount(int type);

// Destroys every window and empties the queue, the timers and the hooks (between
// tests).
WINUSERAPI void reset();
} // namespace user::headless

namespace user::headless
{
// What an icon, cursor or bitmap handle was loaded from, as "bitmap 228",
// "icon 6004" or "cursor 7136" (resource ids); empty for other handles.
WINUSERAPI std::wstring imageName(HANDLE image);
} // namespace user::headless

namespace user::headless
{
// The screen point of a part of a scroll bar: SB_LINEUP or SB_LINEDOWN (the
// arrows), SB_PAGEUP or SB_PAGEDOWN (the track beside the thumb), or SB_THUMBTRACK
// (the middle of the thumb where it shows position). bar is SB_VERT or SB_HORZ for
// a window's scroll bar, SB_CTL for a scroll-bar control.
WINUSERAPI POINT scrollBarPoint(HWND window, int bar, int part, int position);
} // namespace user::headless
