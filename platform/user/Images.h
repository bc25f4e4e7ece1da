// Icons and cursors, and what images were loaded from.
#pragma once

#include <windows.h>

namespace user
{
// The size of an icon or cursor; 0 x 0 for a handle that names none.
SIZE iconSize(HICON icon);
} // namespace user
