// Modules, last error, files.
#pragma once

#include "windef.h"

#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

extern "C"
{
    WIN32_API DWORD WINAPI GetLastError();
    WIN32_API void WINAPI SetLastError(DWORD error);
    // Closes a transaction handle (ktmw32.h), rolling the transaction back when it was
    // not committed; FALSE with ERROR_INVALID_HANDLE for any other handle.
    WIN32_API BOOL WINAPI CloseHandle(HANDLE handle);

    // Module names without an extension get ".so", as Windows appends ".dll".
    WIN32_API HMODULE WINAPI LoadLibraryW(LPCWSTR fileName);
    WIN32_API HMODULE WINAPI LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags);
    WIN32_API HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName);
    WIN32_API DWORD WINAPI GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
    WIN32_API FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
    WIN32_API BOOL WINAPI FreeLibrary(HMODULE module);

    // The Windows folder is Windows/ under the platform root (it need not exist).
    // The length written without the terminator; the size needed, terminator
    // included, when the buffer is too small.
    WIN32_API UINT WINAPI GetWindowsDirectoryW(LPWSTR buffer, UINT size);
}

// Resources of a module other than strings (see win32/resources.h): FindResourceW
// takes an integer id (MAKEINTRESOURCEW or "#123") and RT_DIALOG, RT_MENU, RT_ICON,
// RT_BITMAP or RT_CURSOR; LockResource gives the QelvaneDialogTemplate,
// QelvaneMenu or QelvaneImage. Resources live as long as their module.
using HRSRC = struct HRSRC__*;
using HGLOBAL = void*;

extern "C"
{
    WIN32_API HRSRC WINAPI FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
    WIN32_API HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
    WIN32_API LPVOID WINAPI LockResource(HGLOBAL data);
}

// Console control events. Windows runs the handlers on a thread of their own; the
// stand-in, whose windows belong to one thread, runs them on the thread that next looks
// at its message queue (win32/console.h), newest handler first, until one returns TRUE.
// Without a handler that does, Ctrl+C ends the process as it would by default.
#define CTRL_C_EVENT 0
using PHANDLER_ROUTINE = BOOL(WINAPI*)(DWORD controlType);

extern "C"
{
    WIN32_API BOOL WINAPI SetConsoleCtrlHandler(PHANDLER_ROUTINE routine, BOOL add);
}
