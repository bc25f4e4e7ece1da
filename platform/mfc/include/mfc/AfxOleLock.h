// The framework's count of the module's automation objects and locks: a
// library that serves COM objects of the framework may unload only while it is 0.
#pragma once

#include <windows.h>

void AfxOleLockApp();
void AfxOleUnlockApp();
// TRUE while the count is 0.
BOOL AfxOleCanExitApp();
// The framework's answer to DllCanUnloadNow: S_OK while the count is 0, else S_FALSE.
HRESULT AfxDllCanUnloadNow();
