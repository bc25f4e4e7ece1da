// Message boxes of the current module: the caption is the application's name,
// empty when the module has none; there is no owner window.
#pragma once

#include <windows.h>

int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text is string id of the current resource handle.
int AfxMessageBox(UINT id, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
