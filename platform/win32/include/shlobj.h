// Special folders of the shell.
#pragma once

#include "windef.h"

#define CSIDL_COMMON_APPDATA 0x0023
#define CSIDL_FLAG_CREATE 0x8000

extern "C"
{
    // The common application-data folder is ProgramData/ under the platform root.
    WIN32_API BOOL WINAPI SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create);
    WIN32_API HRESULT WINAPI SHGetFolderPathW(HWND owner, int csidl, HANDLE token, DWORD flags,
                                              LPWSTR path);
}
