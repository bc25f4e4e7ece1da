// Drives the headless window system as a person at the screen would: moves the
// mouse and lets it rest, clicks, types, presses keys with modifiers, and answers
// the popup menus and modal dialogs that appear. Input goes into the thread's input
// queue and is handed out through the message loop (pump), where the window system
// routes it to the window under the mouse or to the focus, as the devices' input is.
// One driver at a time; it takes over the idle and popup-menu handlers of the
// window system for its life.
#pragma once

#include "uidriver/WindowTreeDump.h"

#include <gdi/Drawing.h>
#include <user/Headless.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace uidriver
{
enum Modifier : unsigned
{
    NoModifier = 0,
    Shift = 1,
    Control = 2,
    Alt = 4
};

class UIDRIVER_API Driver
{
public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // How the message loop pre-translates a message before dispatching it; true
    // when the message was handled. By default the outermost dialog around a
    // keyboard message's window handles it (IsDialogMessage), as an application
    // with a modeless dialog does; any other message it would only dispatch.
    using PreTranslate = std::function<bool(MSG&)>;
    void setPreTranslate(PreTranslate preTranslate);

    // Runs the message loop until no message, paint or due timer is left.
    void pump();

    // The mouse: points are in the client coordinates of the given window; the
    // input reaches whatever window is at that point on the screen.
    void moveMouse(HWND window, POINT point);
    void moveMouse(HWND window); // to the middle of its client area
    void click(HWND window, unsigned modifiers = NoModifier);
    void click(HWND window, POINT point, unsigned modifiers = NoModifier);
    void rightClick(HWND window, unsigned modifiers = NoModifier);
    void rightClick(HWND window, POINT point, unsigned modifiers = NoModifier);
    void doubleClick(HWND window, POINT point);
    // The wheel, in notches (positive turns it away from the person).
    void wheel(int notches);
    // Lets the mouse rest: the given time passes, timers fall due (tooltips show).
    void rest(DWORD milliseconds = 1000);

    // The keyboard: a key pressed and released with modifiers held, and text typed.
    void press(UINT virtualKey, unsigned modifiers = NoModifier);
    void type(std::wstring_view text);

    // Scroll bars of a window (SB_VERT, SB_HORZ): a click on an arrow or the page
    // area (SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN), or the thumb dragged
    // to the place that shows a position.
    void clickScrollBar(HWND window, int bar, int part);
    void dragScrollThumb(HWND window, int bar, int position);

    // Answers: the next popup menu chooses this command (0 dismisses it); the next
    // modal dialog (or other wait of a message loop) runs this action with the
    // active window.
    void answerNextPopupMenu(UINT command);
    void whenIdle(std::function<void(HWND active)> action);
    // The popup menus shown, oldest first.
    const std::vector<user::headless::PopupMenuRequest>& popupMenus() const { return m_menus; }

    std::vector<gdi::DrawOp> drawing(HWND window) const;

private:
    void postMouse(UINT message, POINT screen, WPARAM buttons, unsigned modifiers);
    void postKey(UINT message, UINT virtualKey, LPARAM lParam);
    void holdModifiers(unsigned modifiers, bool down);
    POINT screenPoint(HWND window, POINT point) const;

    PreTranslate m_preTranslate;
    std::deque<UINT> m_menuAnswers;
    std::deque<std::function<void(HWND)>> m_idleActions;
    std::vector<user::headless::PopupMenuRequest> m_menus;
};
} // namespace uidriver
