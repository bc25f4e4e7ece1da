// Self-registration of COM servers.
#pragma once

#include <ocidl.h>

// The exports that a COM server module (a library) offers; the runtime binds
// them by these names.
using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID clsid, REFIID riid, void** object);
using LPFNCANUNLOADNOW = HRESULT (*)();
using LPFNREGISTERSERVER = HRESULT (*)();
