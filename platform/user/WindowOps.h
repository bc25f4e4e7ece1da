// Operations that several parts of the window system share.
#pragma once

#include "Desktop.h"

namespace user
{
// Painting (Paint.cpp)
// Adds rect (client coordinates; null for the whole client area) to the update
// region, with children as RedrawWindow's flags say.
void invalidate(Window& window, const RECT* rect, bool erase, UINT flags);
void validateAll(Window& window);
// Invalidates what a window uncovered in its parent (rect in the parent's client
// coordinates).
void exposeInParent(const Window& window, const RECT& rect);

// Non-client area (Geometry.cpp)
RECT defaultClientRect(const Window& window, const RECT& windowRect);
void recalcClient(Window& window);
// WindowFromPoint, with the found window's answer to WM_NCHITTEST.
HWND windowFromPoint(POINT screen, LRESULT& hit);

// The queue (MessageQueue.cpp)
void forgetQueuedMessages(HWND window);
LRESULT callHooks(int type, int code, WPARAM wParam, LPARAM lParam);

// Focus, activation and capture (Focus.cpp)
// Moves focus, activation and capture away from a window that is going away.
void leaveWindow(const Window& window);
bool isAncestor(HWND ancestor, HWND window);
} // namespace user
