// The COM runtime: GUID text forms, apartment initialisation, task memory, and
// the creation of objects of registered classes.
//
// A class is registered under HKEY_CLASSES_ROOT: "CLSID\{clsid}\InprocServer32"
// names the server module, "<ProgID>\CLSID" (or "<ProgID>\CurVer", naming the
// current version's ProgID) gives a ProgID's class. A server module exports
// DllGetClassObject and, to be unloadable, DllCanUnloadNow. A module once loaded
// for a class stays loaded until CoFreeUnusedLibraries finds that it can be
// unloaded, or until the thread's last CoUninitialize unloads every server.
#pragma once

#include <guiddef.h>
#include <unknwn.h>
#include <windows.h>
#include <wtypes.h>

#define COMBASEAPI __attribute__((visibility("default")))

#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0

#define CHARS_IN_GUID 39

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER)

extern "C"
{
    // Initialisation counts per thread: S_OK for the first call, S_FALSE for every
    // further one; each successful call needs one CoUninitialize.
    COMBASEAPI HRESULT CoInitialize(LPVOID reserved);
    COMBASEAPI HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
    // The last call of the thread unloads every server module the runtime loaded.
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

    // Only in-process servers exist. Failures, each distinct: CO_E_NOTINITIALIZED
    // (the thread has not initialised COM), REGDB_E_CLASSNOTREG (the class or its
    // server is not registered), HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) (the
    // server module cannot be loaded), CO_E_ERRORINDLL (the module exports no
    // DllGetClassObject), or what the module's DllGetClassObject returns.
    COMBASEAPI HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID reserved, REFIID riid,
                                        LPVOID* object);
    // CoGetClassObject, then IClassFactory::CreateInstance, whose failure is returned.
    COMBASEAPI HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID riid,
                                        LPVOID* object);
    // Unloads each loaded server module whose DllCanUnloadNow answers S_OK.
    COMBASEAPI void CoFreeUnusedLibraries();

    // CO_E_CLASSSTRING when the ProgID is not registered.
    COMBASEAPI HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid);
    // The class's "ProgID" value, in memory from CoTaskMemAlloc; REGDB_E_CLASSNOTREG
    // when the class has none.
    COMBASEAPI HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId);
}
