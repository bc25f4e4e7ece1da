// The dialog manager's focus handling, shared by dialog creation and the keyboard.
#pragma once

#include <windows.h>

namespace user
{
// Gives a dialog control the focus as the dialog manager does: an edit's text is
// selected, a focused push button becomes the default button, and the dialog
// remembers the control for its next activation.
void setDialogFocus(HWND dialog, HWND control);
} // namespace user
