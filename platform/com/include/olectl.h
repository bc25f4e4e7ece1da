// Self-registration of COM servers.
#pragma once

#include <ocidl.h>

// The exports that a COM server module (a library) offers: DllGetClassObject,
// DllCanUnloadNow, DllRegisterServer, DllUnregisterServer. The runtime binds
// them by these names; a module declares each with STDAPI_EXPORT.
#define STDAPI_EXPORT extern "C" __attribute__((visibility("default"))) HRESULT

using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID clsid, REFIID riid, void** object);
using LPFNCANUNLOADNOW = HRESULT (*)();
using LPFNREGISTERSERVER = HRESULT (*)();
