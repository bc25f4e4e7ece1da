// A readable dump of a window and everything in it, one window a line, children
// indented under their parent in z-order:
//   Class #id "text" x,y wxh [hidden] [disabled] [focused] [state...]
// The rectangle is the window rectangle in its parent's client coordinates (in
// screen coordinates for a top-level window). The states name what the class
// shows: the check of check boxes and radio buttons, the default push button,
// the image of a picture, the buddy, range and position of an up-down control,
// the range and position of a progress bar, the scroll bars of a window, and the
// items of a tree view (indented below it, with their image, marks and expansion).
#pragma once

#include <windows.h>

#include <string>

namespace uidriver
{
#define UIDRIVER_API __attribute__((visibility("default")))

UIDRIVER_API std::wstring dumpWindowTree(HWND root);
// The dump as UTF-8, for files and terminals.
UIDRIVER_API std::string dumpWindowTreeUtf8(HWND root);
} // namespace uidriver
