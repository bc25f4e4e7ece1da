// Special folders of the shell.
#pragma once

#include "windef.h"

#define CSIDL_COMMON_APPDATA 0x0023

extern "C"
{
    // The common application-data folder is ProgramData/ under the platform root.
    // Fills path (MAX_PATH characters); FALSE when the folder is missing and
    // create is FALSE, or when it cannot be created.
    WIN32_API BOOL WINAPI SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create);
}
