// The shell's opening of documents and addresses. Nothing is opened: the stand-in
// records each request (win32/shellopens.h) and answers as the shell would.
#pragma once

#include "windef.h"

extern "C"
{
    // A result above 32 means success; 2 (SE_ERR_FNF) when there is nothing to open.
    WIN32_API HINSTANCE WINAPI ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file,
                                             LPCWSTR parameters, LPCWSTR directory, INT show);
}

#define SE_ERR_FNF 2
