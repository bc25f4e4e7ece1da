// The module of an in-process COM server: its object map (the classes it
// creates), its lock count, and the registration of its classes and type
// library. A server library holds one CComModule object, initialises it when
// it starts and ends it when it unloads; its exports answer from it:
//
//     DllGetClassObject  -> GetClassObject
//     DllCanUnloadNow    -> S_OK when GetLockCount() is 0
//     DllRegisterServer  -> RegisterServer(TRUE)
//     DllUnregisterServer-> UnregisterServer(TRUE)
#pragma once

#include <oleauto.h>

#include <string>

// The registry entries of one class, written under HKEY_CLASSES_ROOT:
//   <progIdKey>                      = description; CLSID = {clsid}
//   <versionIndependentKey>          = description; CLSID = {clsid}; CurVer = <progIdKey>
//   CLSID\{clsid}                    = description
//     ProgID                         = progIdValue (progIdKey when null)
//     VersionIndependentProgID       = versionIndependentValue (likewise)
//     InprocServer32                 = the module's path; ThreadingModel = threadingModel
//     Programmable, TypeLib = {libid}  when programmable
struct ClassRegistration
{
    const wchar_t* description;
    const wchar_t* progIdKey;
    const wchar_t* versionIndependentKey;
    const wchar_t* progIdValue = nullptr;
    const wchar_t* versionIndependentValue = nullptr;
    const wchar_t* threadingModel = L"Apartment";
    bool programmable = false;
};

// One creatable class of the module.
struct _ATL_OBJMAP_ENTRY
{
    const CLSID* pclsid;
    HRESULT (*pfnUpdateRegistry)(BOOL bRegister);
    // Makes a new class object of the class and queries it for riid.
    HRESULT (*pfnGetClassObject)(REFIID riid, void** object);
};

#define BEGIN_OBJECT_MAP(map) static _ATL_OBJMAP_ENTRY map[] = {
#define OBJECT_ENTRY(clsid, Class) {&(clsid), &Class::UpdateRegistry, &Class::_CreateClassObject},
#define END_OBJECT_MAP()                                                                           \
    {                                                                                              \
        nullptr, nullptr, nullptr                                                                  \
    }                                                                                              \
    }                                                                                              \
    ;

class CComModule : public CAtlModule
{
public:
    // libid names the module's type library, which the module describes to the
    // type catalogue; null when it has none.
    HRESULT Init(_ATL_OBJMAP_ENTRY* objectMap, HINSTANCE instance, const GUID* libid = nullptr);
    void Term();

    HINSTANCE GetModuleInstance() const noexcept { return m_hInst; }
    const GUID* GetTypeLibId() const noexcept { return m_libid; }

    // CLASS_E_CLASSNOTAVAILABLE for a class the map lacks, or before Init.
    HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** object);

    // Writes every class's entries (or the one class's), and with typeLibrary the
    // type library's records. A second registration rewrites the same entries. All of it
    // in one registry transaction: saved at once, or on a failure not at all.
    HRESULT RegisterServer(BOOL typeLibrary = FALSE, const CLSID* clsid = nullptr);
    // Removes what RegisterServer writes, in one transaction; missing entries are no failure.
    HRESULT UnregisterServer(BOOL typeLibrary = FALSE, const CLSID* clsid = nullptr);
    // One class's entries: written, replacing an older CLSID key whole, or removed; inside
    // the transaction of RegisterServer or UnregisterServer when they call it, else in one
    // of its own. SELFREG_E_CLASS when the registry refuses.
    HRESULT UpdateRegistryClass(REFCLSID clsid, const ClassRegistration& registration,
                                BOOL bRegister);

    // The full path of the module's file.
    std::wstring GetModulePath() const;

private:
    // The work of UpdateServer in one registry transaction: all of it reaches the classes
    // root, or none.
    HRESULT UpdateServerInTransaction(BOOL bRegister, BOOL typeLibrary, const CLSID* clsid);
    HRESULT UpdateServer(HKEY classesRoot, BOOL bRegister, BOOL typeLibrary, const CLSID* clsid);
    HRESULT UpdateClass(HKEY classesRoot, REFCLSID clsid, const ClassRegistration& registration,
                        BOOL bRegister);

    _ATL_OBJMAP_ENTRY* m_pObjMap = nullptr;
    // HKEY_CLASSES_ROOT in the transaction of the registration under way; null outside one.
    HKEY m_registrationRoot = nullptr;
    HINSTANCE m_hInst = nullptr;
    const GUID* m_libid = nullptr;
};

// The module's CComModule updating one class's entries; E_UNEXPECTED when the
// module has none.
HRESULT AtlUpdateRegistryClass(REFCLSID clsid, const ClassRegistration& registration,
                               BOOL bRegister);
