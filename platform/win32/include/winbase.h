// Modules, last error, files.
#pragma once

#include "windef.h"

#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008

extern "C"
{
    WIN32_API DWORD WINAPI GetLastError();
    WIN32_API void WINAPI SetLastError(DWORD error);

    // Module names without an extension get ".so", as Windows appends ".dll".
    WIN32_API HMODULE WINAPI LoadLibraryW(LPCWSTR fileName);
    WIN32_API HMODULE WINAPI LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags);
    WIN32_API HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName);
    WIN32_API DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
    WIN32_API FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
    WIN32_API BOOL WINAPI FreeLibrary(HMODULE module);
}
