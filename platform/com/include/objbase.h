// The COM runtime: GUID text forms, apartment initialisation and task memory.
#pragma once

#include <guiddef.h>
#include <unknwn.h>
#include <windows.h>
#include <wtypes.h>

#define COMBASEAPI __attribute__((visibility("default")))

#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0

#define CHARS_IN_GUID 39

extern "C"
{
    // Initialisation counts per thread: S_OK for the first call, S_FALSE for every
    // further one; each successful call needs one CoUninitialize.
    COMBASEAPI HRESULT CoInitialize(LPVOID reserved);
    COMBASEAPI HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
    COMBASEAPI void CoUninitialize();

    COMBASEAPI LPVOID CoTaskMemAlloc(SIZE_T size);
    COMBASEAPI void CoTaskMemFree(LPVOID memory);

    // Writes "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case) with its null;
    // returns the characters written including the null, 0 when the buffer is too short.
    COMBASEAPI int StringFromGUID2(REFGUID guid, LPOLESTR text, int maxChars);
    // The text form in memory from CoTaskMemAlloc.
    COMBASEAPI HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);
    // Parse the braced text form; a null text gives the null GUID. CLSIDFromString
    // fails with CO_E_CLASSSTRING, IIDFromString with E_INVALIDARG.
    COMBASEAPI HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
    COMBASEAPI HRESULT IIDFromString(LPCOLESTR text, IID* iid);
}
