// Special folders of the shell.
#include "shlobj.h"

#include "PlatformRoot.h"
#include "win32/utf8.h"

#include <filesystem>
#include <system_error>

extern "C" BOOL SHGetSpecialFolderPathW(HWND, LPWSTR path, int csidl, BOOL create)
{
    if (!path || csidl != CSIDL_COMMON_APPDATA)
        return FALSE;
    const std::filesystem::path folder = win32::detail::platformRoot() / "ProgramData";
    const std::wstring text = win32::fromUtf8(folder.string());
    // Equality is refused too, because the terminating zero needs the last of the MAX_PATH places.
    if (text.size() >= MAX_PATH)
        return FALSE;
    std::error_code error;
    if (create)
        std::filesystem::create_directories(folder, error);
    // Decides the outcome whether or not creation was asked for or worked; path is written only
    // once the folder is known to exist.
    if (!std::filesystem::is_directory(folder, error))
        return FALSE;
    text.copy(path, text.size());
    path[text.size()] = 0;
    return TRUE;
}
