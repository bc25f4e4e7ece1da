// Finding a window inside another as a person finds a control on screen: by its id.
#pragma once

#include <windows.h>

namespace uidriver
{
#define UIDRIVER_API __attribute__((visibility("default")))

// The first window below root (children before their own children, in z-order) whose
// control id is id; null when there is none.
UIDRIVER_API HWND findDescendant(HWND root, int id);
} // namespace uidriver
