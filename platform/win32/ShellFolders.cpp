// Special folders of the shell.
#include "shlobj.h"
#include "winerror.h"

#include "PlatformRoot.h"
#include "win32/utf8.h"

#include <filesystem>
#include <system_error>

namespace
{
enum class FolderState
{
    Exists,
    Missing,
    Failed
};

// Fills path (MAX_PATH characters) with the folder of csidl, creating it when asked.
FolderState specialFolder(int csidl, bool create, LPWSTR path)
{
    if (!path || (csidl & ~CSIDL_FLAG_CREATE) != CSIDL_COMMON_APPDATA)
        return FolderState::Failed;
    const std::filesystem::path folder = win32::detail::platformRoot() / "ProgramData";
    const std::wstring text = win32::fromUtf8(folder.string());
    if (text.size() >= MAX_PATH)
        return FolderState::Failed;
    std::error_code error;
    if (create || (csidl & CSIDL_FLAG_CREATE))
        std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return create || (csidl & CSIDL_FLAG_CREATE) ? FolderState::Failed : FolderState::Missing;
    text.copy(path, text.size());
    path[text.size()] = 0;
    return FolderState::Exists;
}
} // namespace

extern "C"
{
    BOOL SHGetSpecialFolderPathW(HWND, LPWSTR path, int csidl, BOOL create)
    {
        return specialFolder(csidl, create != FALSE, path) == FolderState::Exists ? TRUE : FALSE;
    }

    HRESULT SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, LPWSTR path)
    {
        switch (specialFolder(csidl, false, path))
        {
        case FolderState::Exists:
            return S_OK;
        case FolderState::Missing:
            return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
        default:
            return E_INVALIDARG;
        }
    }
}
