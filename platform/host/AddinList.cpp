// The host's add-in list under HKEY_LOCAL_MACHINE, and what an installer does to it.
#include "vortell/HostControl.h"

#include <atlbase.h>
#include <objbase.h>
#include <olectl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vortell
{
namespace
{
constexpr const wchar_t* kAddinListKey = L"Software\\Vortell\\Vortell 2026\\AddIns";

using ServerEntry = HRESULT (*)();

// Calls one of the module's registration exports, the module loaded for the call only.
HRESULT CallServerEntry(const std::wstring& modulePath, const char* entryName)
{
    // Whatever makes the load fail, the caller gets ERROR_MOD_NOT_FOUND as an HRESULT, a code
    // DescribeAddinResult has a text for.
    HMODULE module = LoadLibraryW(modulePath.c_str());
    if (module == nullptr)
        return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    const auto entry = reinterpret_cast<ServerEntry>(GetProcAddress(module, entryName));
    const HRESULT hr = entry != nullptr ? entry() : CO_E_ERRORINDLL;
    // The entry point is code inside the module, so the module is freed only once the call has
    // returned.
    FreeLibrary(module);
    return hr;
}
} // namespace

HRESULT RegisterAddin(const std::wstring& modulePath, const std::wstring& progId)
{
    // The ProgID becomes one subkey name. With a backslash, "A\B" would make nested keys, and
    // RegisteredAddins, which lists a single level, would report only "A"; an empty name would
    // stand for the list key itself.
    if (progId.empty() || progId.find(L'\\') != std::wstring::npos)
        return E_INVALIDARG;
    // Registering the server comes first, so a module that fails here leaves the list as it was.
    if (const HRESULT hr = CallServerEntry(modulePath, "DllRegisterServer"); FAILED(hr))
        return hr;
    CRegKey list;
    if (list.Create(HKEY_LOCAL_MACHINE, kAddinListKey) != ERROR_SUCCESS)
        return E_FAIL;
    CRegKey entry;
    if (entry.Create(list, progId.c_str()) != ERROR_SUCCESS ||
        entry.SetStringValue(L"Module", modulePath.c_str()) != ERROR_SUCCESS)
        return E_FAIL;
    return S_OK;
}

HRESULT UnregisterAddin(const std::wstring& modulePath, const std::wstring& progId)
{
    if (progId.empty() || progId.find(L'\\') != std::wstring::npos)
        return E_INVALIDARG;
    CRegKey list;
    if (list.Open(HKEY_LOCAL_MACHINE, kAddinListKey) == ERROR_SUCCESS)
    {
        // An entry that is already gone counts as removed, so a repeated call still gets to
        // DllUnregisterServer.
        const LONG status = list.RecurseDeleteKey(progId.c_str());
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
            return E_FAIL;
    }
    return CallServerEntry(modulePath, "DllUnregisterServer");
}

std::vector<std::wstring> RegisteredAddins()
{
    std::vector<std::wstring> progIds;
    CRegKey list;
    if (list.Open(HKEY_LOCAL_MACHINE, kAddinListKey, KEY_READ) != ERROR_SUCCESS)
        return progIds;
    for (DWORD index = 0;; ++index)
    {
        // A key name has at most 255 characters, plus the terminator. The call overwrites length
        // with the count without terminator, hence the reset each round.
        wchar_t name[256];
        DWORD length = 256;
        if (RegEnumKeyExW(list, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        progIds.emplace_back(name, length);
    }
    // The registry promises no enumeration order; sorting makes the result repeatable.
    std::sort(progIds.begin(), progIds.end());
    return progIds;
}

std::wstring DescribeAddinResult(HRESULT result)
{
    switch (result)
    {
    case S_OK:
        return L"loaded";
    case CO_E_CLASSSTRING:
        return L"the ProgID is not registered";
    case REGDB_E_CLASSNOTREG:
        return L"the class is not registered";
    case HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND):
        return L"the add-in's module cannot be loaded";
    case CO_E_ERRORINDLL:
        return L"the module is no COM server (it has no DllGetClassObject)";
    case E_NOINTERFACE:
        return L"the object is no add-in";
    default:
        break;
    }
    // Holds eight hex digits and a terminator: E_FAIL ends up as 0x80004005. The digits are ASCII,
    // so widening them char by char is enough.
    char code[16];
    std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(result));
    return L"the add-in failed with 0x" + std::wstring(code, code + std::strlen(code));
}
} // namespace vortell
