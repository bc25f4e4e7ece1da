// The help pop-up of a parameter field: the host's note beside the field with the limit's
// title, what it checks and its accepted range. While the active document is busy the same
// note, with only the busy title, explains the Run and Back buttons and every field.
#pragma once

#include <VoPublished.h>
#include <afxwin.h>

namespace paramhelp
{
inline constexpr int kRunButtonId = 204;
inline constexpr int kBackButtonId = 218;
// The busy title and the lead-in of every description.
inline constexpr UINT kBusyTitle = 170;
inline constexpr UINT kDescriptionLeadIn = 32;

// The note's title and message for a control; false for a control that has none (the
// buttons while the document is not busy, any id that is not a field).
bool HelpTexts(int controlId, bool busy, CString& title, CString& message);

// Has the host show the control's note next to its window: to the right when the control
// starts within 200 pixels of the screen's left edge, else to its left. Nothing without a
// host, a window, its parent or texts.
void ShowParameterHelp(IVortell* host, int controlId, HWND control, bool busy);
} // namespace paramhelp
