// Scroll bars: those of windows (WS_HSCROLL, WS_VSCROLL) and scroll-bar controls.
#pragma once

#include "Window.h"

namespace user
{
// Sets a scroll bar's state as SetScrollInfo does and returns the new position.
int applyScrollInfo(ScrollBarState& state, const SCROLLINFO& info);
void readScrollInfo(const ScrollBarState& state, SCROLLINFO& info);

// The rectangle of a window's scroll bar in the window's client coordinates
// (it lies outside the client area).
RECT windowScrollBarRect(const Window& window, int bar);
// A press on a scroll bar at a screen point: sends the scroll messages to notify
// (WM_VSCROLL or WM_HSCROLL, with source as lParam), following the pointer through
// the input queue while the button is down.
void trackScrollBar(HWND notify, HWND source, bool vertical, const ScrollBarState& state,
                    const RECT& screenRect, POINT screenPoint);
} // namespace user
