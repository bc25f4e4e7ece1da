// Diagnostic output of objects (CObject::Dump), written to the standard error
// stream as a debugger's output window would show it.
#pragma once

#include <windows.h>

class CDumpContext
{
public:
    CDumpContext& operator<<(LPCWSTR text);
    CDumpContext& operator<<(LPCSTR text);
    CDumpContext& operator<<(int value);
    CDumpContext& operator<<(UINT value);
    CDumpContext& operator<<(const void* address);
    void Flush();
};

extern CDumpContext afxDump;
