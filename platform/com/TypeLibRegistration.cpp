// The registration records of type libraries under HKEY_CLASSES_ROOT.
#include <com/TypeLibRecords.h>

#include "RegistryAccess.h"

#include <com/ClassesRootTransaction.h>

#include <oleauto.h>
#include <wcrt.h>

#include <cwchar>
#include <string>
#include <vector>

namespace
{
using namespace com::detail;

// Dispatch interfaces and dual interfaces are reached through these proxies.
constexpr wchar_t kDispatchProxy[] = L"{00020420-0000-0000-C000-000000000046}";
constexpr wchar_t kDualProxy[] = L"{00020424-0000-0000-C000-000000000046}";

// Version keys are hexadecimal, as "22.0" for 34.0.
std::wstring VersionText(WORD major, WORD minor)
{
    // The longest text, "ffff.ffff", needs 10 characters with its terminator.
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%x.%x", major, minor);
    return text;
}

// Takes ownership of the BSTR: it is freed here and must not be used afterwards. Null gives an
// empty string.
std::wstring TextOf(BSTR text)
{
    std::wstring copy = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return copy;
}

struct InterfaceRecord
{
    GUID iid;
    std::wstring name;
    bool dual;
};

// Appends a record for each type in the library, in index order. On failure the records gathered
// so far stay in the vector, and the caller is expected to drop them.
HRESULT InterfacesOf(ITypeLib* library, std::vector<InterfaceRecord>& records)
{
    const UINT count = library->GetTypeInfoCount();
    for (UINT i = 0; i < count; ++i)
    {
        ITypeInfo* info = nullptr;
        if (const HRESULT hr = library->GetTypeInfo(i, &info); FAILED(hr))
            return hr;
        TYPEATTR* attributes = nullptr;
        BSTR name = nullptr;
        HRESULT hr = info->GetTypeAttr(&attributes);
        if (SUCCEEDED(hr))
            hr = info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
        // The name is freed by TextOf, and the id and flag are copied out, before the attributes
        // go back to the type info below.
        if (SUCCEEDED(hr))
            records.push_back(
                {attributes->guid, TextOf(name), (attributes->wTypeFlags & TYPEFLAG_FDUAL) != 0});
        if (attributes != nullptr)
            info->ReleaseTypeAttr(attributes);
        info->Release();
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}
} // namespace

// Reads everything it needs from the library first and writes afterwards, so a library that cannot
// be read leaves no records. The keys go under the given root, which lets the caller supply a
// transaction.
HRESULT com::WriteTypeLibRecords(HKEY classesRoot, ITypeLib* library, LPCOLESTR modulePath,
                                 LPCOLESTR helpDirectory)
{
    if (library == nullptr || modulePath == nullptr)
        return E_INVALIDARG;
    TLIBATTR* attributes = nullptr;
    if (const HRESULT hr = library->GetLibAttr(&attributes); FAILED(hr))
        return hr;
    // Copied out because the attribute block is gone after ReleaseTLibAttr.
    const GUID libid = attributes->guid;
    const std::wstring version = VersionText(attributes->wMajorVerNum, attributes->wMinorVerNum);
    library->ReleaseTLibAttr(attributes);

    BSTR nameText = nullptr;
    BSTR helpText = nullptr;
    if (const HRESULT hr = library->GetDocumentation(-1, &nameText, &helpText, nullptr, nullptr);
        FAILED(hr))
        return hr;
    // Both strings are taken over before InterfacesOf can return early, so neither leaks.
    const std::wstring name = TextOf(nameText);
    const std::wstring help = TextOf(helpText);
    std::vector<InterfaceRecord> interfaces;
    if (const HRESULT hr = InterfacesOf(library, interfaces); FAILED(hr))
        return hr;

    const std::wstring libidText = GuidText(libid);
    const std::wstring key = L"TypeLib\\" + libidText + L"\\" + version;
    // The version key's default value is the help string, or the library's name when there is
    // none. The first write that fails stops the ones after it.
    bool written = WriteText(classesRoot, key, nullptr, help.empty() ? name : help) &&
                   WriteText(classesRoot, key + L"\\0\\win64", nullptr, modulePath) &&
                   WriteText(classesRoot, key + L"\\FLAGS", nullptr, L"0") &&
                   WriteText(classesRoot, key + L"\\HELPDIR", nullptr,
                             helpDirectory != nullptr ? helpDirectory : L"");
    for (const InterfaceRecord& record : interfaces)
    {
        const std::wstring interfaceKey = L"Interface\\" + GuidText(record.iid);
        // Testing the flag first skips the remaining writes after a failure. Existing records of
        // an interface with the same id are overwritten, so the interface then belongs to this
        // library and version.
        written = written && WriteText(classesRoot, interfaceKey, nullptr, record.name) &&
                  WriteText(classesRoot, interfaceKey + L"\\ProxyStubClsid32", nullptr,
                            record.dual ? kDualProxy : kDispatchProxy) &&
                  WriteText(classesRoot, interfaceKey + L"\\TypeLib", nullptr, libidText) &&
                  WriteText(classesRoot, interfaceKey + L"\\TypeLib", L"Version", version);
    }
    return written ? S_OK : HRESULT_FROM_WIN32(ERROR_CANTWRITE);
}

// Removes one version of a library with the interfaces registered for it. Other versions, and
// interfaces that name them, are left alone.
HRESULT com::RemoveTypeLibRecords(HKEY classesRoot, REFGUID libid, WORD major, WORD minor)
{
    const std::wstring libidText = GuidText(libid);
    const std::wstring version = VersionText(major, minor);
    const std::wstring libraryKey = L"TypeLib\\" + libidText;
    if (!KeyExists(classesRoot, libraryKey + L"\\" + version))
        return TYPE_E_LIBNOTREGISTERED;

    // The interfaces that name this library and version.
    std::vector<std::wstring> owned;
    // The ids are collected before anything is deleted, because deleting a subkey would shift the
    // indexes this loop counts through. An empty name marks the end.
    for (DWORD i = 0;; ++i)
    {
        const std::wstring iid = SubkeyAt(classesRoot, L"Interface", i);
        if (iid.empty())
            break;
        const std::wstring typeLibKey = L"Interface\\" + iid + L"\\TypeLib";
        const auto named = ReadText(classesRoot, typeLibKey);
        const auto namedVersion = ReadText(classesRoot, typeLibKey, L"Version");
        // Ids are compared without regard to case, but the version text must match exactly:
        // version 34.0 is found only under "22.0". An interface that a later registration has
        // claimed for another version does not match and survives.
        if (named && _wcsicmp(named->c_str(), libidText.c_str()) == 0 && namedVersion &&
            *namedVersion == version)
            owned.push_back(iid);
    }
    bool removed = true;
    // DeleteTree stands before the && so that it runs for each interface even after an earlier one
    // failed; the flag remembers the failure.
    for (const std::wstring& iid : owned)
        removed = DeleteTree(classesRoot, L"Interface\\" + iid) && removed;
    removed = DeleteTree(classesRoot, libraryKey + L"\\" + version) && removed;
    // The library's own key goes only when no subkey, such as another version, is left under it.
    if (SubkeyAt(classesRoot, libraryKey, 0).empty())
        removed = DeleteTree(classesRoot, libraryKey) && removed;
    return removed ? S_OK : HRESULT_FROM_WIN32(ERROR_CANTWRITE);
}

// Each in one transaction: the records are saved whole or not at all.
extern "C" HRESULT RegisterTypeLib(ITypeLib* library, LPCOLESTR modulePath, LPCOLESTR helpDirectory)
{
    // When an error causes a return before Commit, the changes made through this root are not
    // saved.
    com::ClassesRootTransaction registration;
    if (registration.Root() == nullptr)
        return HRESULT_FROM_WIN32(ERROR_CANTWRITE);
    const HRESULT hr =
        com::WriteTypeLibRecords(registration.Root(), library, modulePath, helpDirectory);
    // GetLastError is read directly after the failed Commit, before another call can change it.
    if (SUCCEEDED(hr) && !registration.Commit())
        return HRESULT_FROM_WIN32(GetLastError());
    return hr;
}

// The locale and system kind are ignored: the whole version key goes, with everything below it.
extern "C" HRESULT UnRegisterTypeLib(REFGUID libid, WORD major, WORD minor, LCID, SYSKIND)
{
    com::ClassesRootTransaction registration;
    if (registration.Root() == nullptr)
        return HRESULT_FROM_WIN32(ERROR_CANTWRITE);
    const HRESULT hr = com::RemoveTypeLibRecords(registration.Root(), libid, major, minor);
    if (SUCCEEDED(hr) && !registration.Commit())
        return HRESULT_FROM_WIN32(GetLastError());
    return hr;
}
