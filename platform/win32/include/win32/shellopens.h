// What the shell stand-in was asked to open: tests and the host program read it here.
#pragma once

#include "../windef.h"

#include <functional>
#include <string>
#include <vector>

namespace win32::observe
{
struct ShellOpenRecord
{
    HWND owner = nullptr;
    std::wstring verb; // empty for the default verb
    std::wstring file;
    std::wstring parameters;
    std::wstring directory;
    int show = 0;
};

// The requests since the last take or clear, oldest first; taking empties the log.
WIN32_API std::vector<ShellOpenRecord> takeShellOpens();
WIN32_API void clearShellOpens();

// Called for every request (the host program prints it); an empty function removes
// the hook.
using ShellOpenHook = std::function<void(const ShellOpenRecord&)>;
WIN32_API void setShellOpenHook(ShellOpenHook hook);
} // namespace win32::observe
