// HTML Help: opens a help file at its default topic or at a context number. Nothing is
// shown: every call is recorded (see win32/observe.h).
#pragma once

#include "windef.h"

#define HH_DISPLAY_TOPIC 0x0001
#define HH_HELP_CONTEXT 0x000F

extern "C"
{
    // Records owner, file, command and data. Returns the help window, which the stand-in
    // never opens: always null.
    WIN32_API HWND WINAPI HtmlHelpW(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data);
}
