// Where the stand-in delivers console control events (SetConsoleCtrlHandler): the message
// queue calls this each time it is looked at.
#pragma once

#include "../windef.h"

namespace win32
{
// Runs the handlers of a Ctrl+C that arrived since the last call.
WIN32_API void deliverConsoleControl();
} // namespace win32
