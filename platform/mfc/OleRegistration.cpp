/*
 * Writes and deletes the registry entries of COM servers, controls, property pages and type
 * libraries. The class registrations and the class removal each pass a lambda to InTransaction,
 * which hands it the classes root and calls Commit only when it returns true. The registrations
 * put the common keys in place through WriteServerClass, and the control adds its own after that.
 * A failed write stops the ones behind it and surfaces as FALSE. The two type library functions
 * call the automation API directly, without InTransaction.
 */
#include "mfc/OleRegistration.h"

#include "mfc/ModuleState.h"

#include "OleRegistrationTransaction.h"

#include <atl/CRegKey.h>
#include <oleauto.h>

#include <string>
#include <vector>

namespace
{
// Gives the braced registry form, such as {00000000-0000-0000-C000-000000000046}; the buffer has
// to hold its 38 characters and the terminator.
std::wstring GuidText(REFGUID guid)
{
    wchar_t text[CHARS_IN_GUID];
    StringFromGUID2(guid, text, CHARS_IN_GUID);
    return text;
}

// Full path of the module's file, or an empty string when the system call fails.
std::wstring ModulePath(HINSTANCE instance)
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;)
    {
        const DWORD length =
            GetModuleFileNameW(instance, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A result that fills the whole buffer means the path was cut off. With 260 characters of
        // room, a return of 260 leads to another try with 520, while 259 still fits.
        if (length < path.size())
            return std::wstring(path.data(), length);
        path.resize(path.size() * 2);
    }
}

// Folder without the trailing slash: /a/b.ocx gives /a, and a name without any slash gives an
// empty string.
std::wstring FolderOf(const std::wstring& path)
{
    const auto slash = path.find_last_of(L'/');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring ResourceText(HINSTANCE instance, UINT id)
{
    wchar_t text[256] = {};
    // The text is cut at 255 characters plus terminator; a missing string gives 0 and so an empty
    // result.
    const int length = LoadStringW(instance, id, text, static_cast<int>(std::size(text)));
    return std::wstring(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// Deleting what is not there is no failure.
bool Removed(LONG status)
{
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

// The keys every in-process class has; the class key is made anew.
bool WriteServerClass(CRegKey& root, const std::wstring& classKey, REFCLSID clsid, LPCWSTR progId,
                      const std::wstring& typeName, const std::wstring& path, bool apartment)
{
    // The whole subtree goes first, so that no value of an earlier registration, such as an old
    // ThreadingModel, survives into the new one.
    if (!Removed(root.RecurseDeleteKey(classKey.c_str())))
        return false;
    const std::wstring clsidText = GuidText(clsid);
    bool written =
        root.SetKeyValue(classKey.c_str(), typeName.c_str()) == ERROR_SUCCESS &&
        root.SetKeyValue((classKey + L"\\InprocServer32").c_str(), path.c_str()) == ERROR_SUCCESS;
    // This is a named value beside the path in the same key. Without it COM creates the class in
    // the main single-threaded apartment.
    if (written && apartment)
        written = root.SetKeyValue((classKey + L"\\InprocServer32").c_str(), L"Apartment",
                                   L"ThreadingModel") == ERROR_SUCCESS;
    // The ProgID and the class point at each other, so lookups work both ways. Unlike the class
    // key, the ProgID key is not deleted beforehand: its values are overwritten and other subkeys
    // stay.
    if (written && progId != nullptr)
    {
        const std::wstring progIdKey = progId;
        written = root.SetKeyValue(progIdKey.c_str(), typeName.c_str()) == ERROR_SUCCESS &&
                  root.SetKeyValue((progIdKey + L"\\CLSID").c_str(), clsidText.c_str()) ==
                      ERROR_SUCCESS &&
                  root.SetKeyValue((classKey + L"\\ProgID").c_str(), progId) == ERROR_SUCCESS;
    }
    return written;
}

// Runs write on HKEY_CLASSES_ROOT inside the registration's transaction: the caller's when
// one is open, else one of its own, committed when write succeeds.
template <class Write>
BOOL InTransaction(const Write& write)
{
    OleRegistrationTransaction transaction;
    if (transaction.Root() == nullptr)
        return FALSE;
    // Declared after the transaction, so it is destroyed before it and its key is closed by the
    // time the transaction ends.
    CRegKey root;
    if (root.Open(transaction.Root(), L"", KEY_READ | KEY_WRITE) != ERROR_SUCCESS)
        return FALSE;
    // When write fails, Commit is not called. Inside a caller's transaction Commit saves nothing
    // itself, so the caller must check this result before committing its own.
    return write(root) && transaction.Commit() ? TRUE : FALSE;
}
} // namespace

// Registers a class of the current module, always as apartment threaded. A null typeName is stored
// as empty text, and a null progId leaves out the ProgID keys.
BOOL AfxOleRegisterServerClass(REFCLSID clsid, LPCWSTR progId, LPCWSTR typeName)
{
    return InTransaction(
        [&](CRegKey& root)
        {
            return WriteServerClass(root, L"CLSID\\" + GuidText(clsid), clsid, progId,
                                    typeName != nullptr ? typeName : L"",
                                    ModulePath(AfxGetInstanceHandle()), true);
        });
}

// The class name and the bitmap are resources of instance, whose file is also registered as the
// server.
BOOL AfxOleRegisterControlClass(HINSTANCE instance, REFCLSID clsid, LPCWSTR progId, UINT idTypeName,
                                UINT idBitmap, int regFlags, DWORD miscStatus, REFGUID tlid,
                                WORD verMajor, WORD verMinor)
{
    return InTransaction(
        [&](CRegKey& root)
        {
            const std::wstring classKey = L"CLSID\\" + GuidText(clsid);
            const std::wstring path = ModulePath(instance);
            // This must come first: it deletes the class key with all its subkeys, and would take
            // the control's own entries with it if they were written earlier.
            if (!WriteServerClass(root, classKey, clsid, progId, ResourceText(instance, idTypeName),
                                  path, (regFlags & afxRegApartmentThreading) != 0))
                return false;
            CRegKey control;
            const std::wstring version =
                std::to_wstring(verMajor) + L"." + std::to_wstring(verMinor);
            // Control is a bare marker key without a value. The toolbox entry joins path and
            // resource id, as in "/a/b.ocx, 12". MiscStatus holds 0 as the general default, and
            // its subkey 1 holds the flags for the content aspect (DVASPECT_CONTENT), in decimal.
            return control.Create(root, (classKey + L"\\Control").c_str()) == ERROR_SUCCESS &&
                   root.SetKeyValue((classKey + L"\\ToolboxBitmap32").c_str(),
                                    (path + L", " + std::to_wstring(idBitmap)).c_str()) ==
                       ERROR_SUCCESS &&
                   root.SetKeyValue((classKey + L"\\MiscStatus").c_str(), L"0") == ERROR_SUCCESS &&
                   root.SetKeyValue((classKey + L"\\MiscStatus\\1").c_str(),
                                    std::to_wstring(miscStatus).c_str()) == ERROR_SUCCESS &&
                   root.SetKeyValue((classKey + L"\\TypeLib").c_str(), GuidText(tlid).c_str()) ==
                       ERROR_SUCCESS &&
                   root.SetKeyValue((classKey + L"\\Version").c_str(), version.c_str()) ==
                       ERROR_SUCCESS;
        });
}

// A property page is created by its class id alone, so it gets no ProgID.
BOOL AfxOleRegisterPropertyPageClass(HINSTANCE instance, REFCLSID clsid, UINT idTypeName,
                                     int regFlags)
{
    return InTransaction(
        [&](CRegKey& root)
        {
            return WriteServerClass(root, L"CLSID\\" + GuidText(clsid), clsid, nullptr,
                                    ResourceText(instance, idTypeName), ModulePath(instance),
                                    (regFlags & afxRegApartmentThreading) != 0);
        });
}

// Keys that are already gone count as removed, so unregistering twice succeeds. With a null progId
// only the class key is deleted.
BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCWSTR progId)
{
    return InTransaction(
        [&](CRegKey& root)
        {
            const std::wstring classKey = L"CLSID\\" + GuidText(clsid);
            return Removed(root.RecurseDeleteKey(classKey.c_str())) &&
                   (progId == nullptr || Removed(root.RecurseDeleteKey(progId)));
        });
}

BOOL AfxOleRegisterTypeLib(HINSTANCE instance, REFGUID tlid, LPCWSTR fileName, LPCWSTR helpDir)
{
    ITypeLib* library = nullptr;
    if (FAILED(LoadRegTypeLib(tlid, 0, 0, 0, &library)))
        return FALSE;
    const std::wstring path = fileName != nullptr ? std::wstring(fileName) : ModulePath(instance);
    // The default help folder follows the path chosen above, so a given fileName moves it too.
    const std::wstring help = helpDir != nullptr ? std::wstring(helpDir) : FolderOf(path);
    const HRESULT hr = RegisterTypeLib(library, path.c_str(), help.c_str());
    // The reference from the load is given back whether or not the registration succeeded.
    library->Release();
    return SUCCEEDED(hr) ? TRUE : FALSE;
}

// Removes only the 64-bit entry (SYS_WIN64) of exactly this version and language.
BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD major, WORD minor, LCID lcid)
{
    return SUCCEEDED(UnRegisterTypeLib(tlid, major, minor, lcid, SYS_WIN64)) ? TRUE : FALSE;
}
