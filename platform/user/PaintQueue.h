// What the message queue needs of the painting: the window that a paint message
// goes to next, and a paint message sent at once.
#pragma once

#include "Window.h"

namespace user
{
// The first visible window (top-level windows in z-order, each before its children)
// that needs painting; with a filter, only that window.
HWND windowToPaint(HWND filter);
// Sends WM_PAINT to a window that needs it.
void paintWindow(Window& window);
} // namespace user
