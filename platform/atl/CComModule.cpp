/*
 * Answers class object requests from the object map, and writes or removes the registry entries of
 * the module's classes and type library. Init supplies the map; without it there are no classes to
 * serve or register. RegisterServer and UnregisterServer run inside one ClassesRootTransaction, in
 * which UpdateServer calls the update function of the map entries. Those functions can come back
 * through AtlUpdateRegistryClass, and m_registrationRoot carries the transaction's root to them.
 * The commit follows only when the whole update has succeeded.
 */
#include <atlcom.h>

#include <com/ClassesRootTransaction.h>
#include <com/TypeCatalogue.h>
#include <com/TypeLibRecords.h>

#include <vector>

namespace
{
// The text form of guid in braces, used both in key names and as a value.
std::wstring GuidText(REFGUID guid)
{
    wchar_t text[CHARS_IN_GUID];
    StringFromGUID2(guid, text, CHARS_IN_GUID);
    return text;
}

std::wstring FolderOf(const std::wstring& path)
{
    const auto slash = path.find_last_of(L'/');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// Deleting what is not there is no failure.
bool Removed(LONG status)
{
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}
} // namespace

HRESULT CComModule::Init(_ATL_OBJMAP_ENTRY* objectMap, HINSTANCE instance, const GUID* libid)
{
    // Only the pointers are stored, so the map and the GUID must outlive their use by the module.
    m_pObjMap = objectMap;
    m_hInst = instance;
    m_libid = libid;
    return S_OK;
}

void CComModule::Term()
{
    // Without a map, GetClassObject finds no class and registration visits none. The instance
    // handle and the library id stay set.
    m_pObjMap = nullptr;
}

std::wstring CComModule::GetModulePath() const
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;)
    {
        const DWORD length =
            GetModuleFileNameW(m_hInst, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A truncated path fills the buffer and returns its full size, so only a smaller length
        // proves that the path fitted. With MAX_PATH at 260, the sizes tried are 260, 520, 1040
        // and so on.
        if (length < path.size())
            return std::wstring(path.data(), length);
        path.resize(path.size() * 2);
    }
}

HRESULT CComModule::GetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // The map ends at the entry with a null pclsid, so that entry must be there. The first match
    // answers.
    for (const _ATL_OBJMAP_ENTRY* entry = m_pObjMap; entry != nullptr && entry->pclsid != nullptr;
         ++entry)
        if (*entry->pclsid == clsid)
            return entry->pfnGetClassObject(riid, object);
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CComModule::RegisterServer(BOOL typeLibrary, const CLSID* clsid)
{
    return UpdateServerInTransaction(TRUE, typeLibrary, clsid);
}

HRESULT CComModule::UnregisterServer(BOOL typeLibrary, const CLSID* clsid)
{
    return UpdateServerInTransaction(FALSE, typeLibrary, clsid);
}

HRESULT CComModule::UpdateServerInTransaction(BOOL bRegister, BOOL typeLibrary, const CLSID* clsid)
{
    com::ClassesRootTransaction registration;
    if (registration.Root() == nullptr)
        return SELFREG_E_CLASS;
    const HRESULT hr = UpdateServer(registration.Root(), bRegister, typeLibrary, clsid);
    // A failed update skips the commit and returns its own error; a failed commit turns a
    // successful update into SELFREG_E_CLASS.
    if (SUCCEEDED(hr) && !registration.Commit())
        return SELFREG_E_CLASS;
    return hr;
}

HRESULT CComModule::UpdateServer(HKEY classesRoot, BOOL bRegister, BOOL typeLibrary,
                                 const CLSID* clsid)
{
    // The classes' own UpdateRegistry comes back through UpdateRegistryClass. A failure
    // ends the work: nothing of it is committed.
    m_registrationRoot = classesRoot;
    HRESULT result = S_OK;
    // A null clsid selects every entry. One that the map lacks selects none and leaves S_OK, so
    // the type library part below still runs.
    for (const _ATL_OBJMAP_ENTRY* entry = m_pObjMap;
         SUCCEEDED(result) && entry != nullptr && entry->pclsid != nullptr; ++entry)
        if (clsid == nullptr || *entry->pclsid == *clsid)
            result = entry->pfnUpdateRegistry(bRegister);
    // Reset after a failure too, since the loop ends normally then. A root left here would send a
    // later UpdateRegistryClass to a transaction that is already over.
    m_registrationRoot = nullptr;
    if (FAILED(result) || !typeLibrary || m_libid == nullptr)
        return result;
    ITypeLib* library = nullptr;
    // Unregistering needs the loaded library as well: the GUID and version of the records to
    // remove are read from its attributes.
    if (FAILED(LoadRegTypeLib(*m_libid, 0, 0, 0, &library)))
        return SELFREG_E_TYPELIB;
    HRESULT hr = S_OK;
    if (bRegister)
    {
        const std::wstring path = GetModulePath();
        hr = com::WriteTypeLibRecords(classesRoot, library, path.c_str(), FolderOf(path).c_str());
    }
    else
    {
        TLIBATTR* attributes = nullptr;
        hr = library->GetLibAttr(&attributes);
        if (SUCCEEDED(hr))
        {
            hr = com::RemoveTypeLibRecords(classesRoot, attributes->guid, attributes->wMajorVerNum,
                                           attributes->wMinorVerNum);
            // The attributes belong to the library, so they are given back after their last use
            // and before the library is released.
            library->ReleaseTLibAttr(attributes);
        }
        // Records already gone are no failure.
        if (hr == TYPE_E_LIBNOTREGISTERED)
            hr = S_OK;
    }
    library->Release();
    // Whatever failed in the type library part, the caller sees the one self-registration code for
    // it.
    return FAILED(hr) ? SELFREG_E_TYPELIB : S_OK;
}

HRESULT CComModule::UpdateRegistryClass(REFCLSID clsid, const ClassRegistration& registration,
                                        BOOL bRegister)
{
    // Within RegisterServer or UnregisterServer the entries join the open transaction, and the
    // commit is left to UpdateServerInTransaction. A direct call makes and commits its own below.
    if (m_registrationRoot != nullptr)
        return UpdateClass(m_registrationRoot, clsid, registration, bRegister);
    com::ClassesRootTransaction transaction;
    if (transaction.Root() == nullptr)
        return SELFREG_E_CLASS;
    const HRESULT hr = UpdateClass(transaction.Root(), clsid, registration, bRegister);
    if (SUCCEEDED(hr) && !transaction.Commit())
        return SELFREG_E_CLASS;
    return hr;
}

HRESULT CComModule::UpdateClass(HKEY classesRoot, REFCLSID clsid,
                                const ClassRegistration& registration, BOOL bRegister)
{
    CRegKey root;
    if (root.Open(classesRoot, L"", KEY_READ | KEY_WRITE) != ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    const std::wstring classKey = L"CLSID\\" + GuidText(clsid);
    if (!bRegister)
    {
        // The first key that cannot be removed stops the chain. The keys already deleted are not
        // committed, because both callers commit only on success.
        const bool removed = Removed(root.RecurseDeleteKey(registration.progIdKey)) &&
                             Removed(root.RecurseDeleteKey(registration.versionIndependentKey)) &&
                             Removed(root.RecurseDeleteKey(classKey.c_str()));
        return removed ? S_OK : SELFREG_E_CLASS;
    }

    const std::wstring clsidText = GuidText(clsid);
    // A null value falls back to the key name: with progIdKey "Lib.Thing.1" and no progIdValue,
    // the ProgID entry reads "Lib.Thing.1".
    const wchar_t* progIdValue =
        registration.progIdValue != nullptr ? registration.progIdValue : registration.progIdKey;
    const wchar_t* versionIndependentValue = registration.versionIndependentValue != nullptr
                                                 ? registration.versionIndependentValue
                                                 : registration.versionIndependentKey;
    const std::wstring progIdKey = registration.progIdKey;
    const std::wstring versionIndependentKey = registration.versionIndependentKey;
    const std::wstring path = GetModulePath();
    // Removes the old class key with its sub-keys, so that a Programmable or TypeLib key from an
    // earlier registration does not survive when the class no longer asks for it. The two ProgID
    // keys are not deleted, only overwritten.
    if (!Removed(root.RecurseDeleteKey(classKey.c_str())))
        return SELFREG_E_CLASS;

    // The chain stops at the first write that fails. Each call creates its key as needed and sets
    // the default value; only the last names a value, adding ThreadingModel beside the path in
    // InprocServer32.
    bool written =
        root.SetKeyValue(progIdKey.c_str(), registration.description) == ERROR_SUCCESS &&
        root.SetKeyValue((progIdKey + L"\\CLSID").c_str(), clsidText.c_str()) == ERROR_SUCCESS &&
        root.SetKeyValue(versionIndependentKey.c_str(), registration.description) ==
            ERROR_SUCCESS &&
        root.SetKeyValue((versionIndependentKey + L"\\CLSID").c_str(), clsidText.c_str()) ==
            ERROR_SUCCESS &&
        root.SetKeyValue((versionIndependentKey + L"\\CurVer").c_str(), progIdKey.c_str()) ==
            ERROR_SUCCESS &&
        root.SetKeyValue(classKey.c_str(), registration.description) == ERROR_SUCCESS &&
        root.SetKeyValue((classKey + L"\\ProgID").c_str(), progIdValue) == ERROR_SUCCESS &&
        root.SetKeyValue((classKey + L"\\VersionIndependentProgID").c_str(),
                         versionIndependentValue) == ERROR_SUCCESS &&
        root.SetKeyValue((classKey + L"\\InprocServer32").c_str(), path.c_str()) == ERROR_SUCCESS &&
        root.SetKeyValue((classKey + L"\\InprocServer32").c_str(), registration.threadingModel,
                         L"ThreadingModel") == ERROR_SUCCESS;
    if (written && registration.programmable)
    {
        CRegKey programmable;
        // Programmable carries no value: its presence is the mark, so the key is only created.
        // TypeLib is written only when the module has a library id.
        written =
            programmable.Create(root, (classKey + L"\\Programmable").c_str()) == ERROR_SUCCESS &&
            (m_libid == nullptr || root.SetKeyValue((classKey + L"\\TypeLib").c_str(),
                                                    GuidText(*m_libid).c_str()) == ERROR_SUCCESS);
    }
    return written ? S_OK : SELFREG_E_CLASS;
}

HRESULT AtlUpdateRegistryClass(REFCLSID clsid, const ClassRegistration& registration,
                               BOOL bRegister)
{
    // The cast gives null both when there is no module and when the module is not a CComModule;
    // either way the answer is E_UNEXPECTED.
    auto* module = dynamic_cast<CComModule*>(_pAtlModule);
    return module != nullptr ? module->UpdateRegistryClass(clsid, registration, bRegister)
                             : E_UNEXPECTED;
}
