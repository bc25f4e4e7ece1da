/*
 * Reads and writes values below HKEY_CURRENT_USER as raw bytes, with the status each registry call
 * gave. Each function opens its own key and closes it before returning, so no handle is shared
 * between calls.
 */
#include "RegistryData.h"

#include <string>

namespace qelvane::test
{
std::vector<BYTE> bytesOf(const void* data, std::size_t size)
{
    const auto* begin = static_cast<const BYTE*>(data);
    return std::vector<BYTE>(begin, begin + size);
}

std::vector<BYTE> textBytes(std::wstring_view text, bool withNull)
{
    const std::wstring terminated(text);
    // A view need not end in a null, so the copy supplies one to read: L"ab" gives three wide
    // characters with withNull, two without.
    return bytesOf(terminated.c_str(), sizeof(wchar_t) * (text.size() + (withNull ? 1 : 0)));
}

StoredValue readStoredValue(LPCWSTR path, LPCWSTR name)
{
    StoredValue stored;
    HKEY key = nullptr;
    stored.status = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    if (stored.status != ERROR_SUCCESS)
        return stored;
    DWORD size = 0;
    // Asks for type and size only; the second call then fills a buffer of exactly that size.
    stored.status = RegQueryValueExW(key, name, nullptr, &stored.type, nullptr, &size);
    if (stored.status == ERROR_SUCCESS)
    {
        stored.data.resize(size);
        stored.status =
            RegQueryValueExW(key, name, nullptr, &stored.type, stored.data.data(), &size);
    }
    RegCloseKey(key);
    return stored;
}

LSTATUS writeStoredValue(LPCWSTR path, LPCWSTR name, DWORD type, const std::vector<BYTE>& data)
{
    HKEY key = nullptr;
    const LSTATUS created =
        RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (created != ERROR_SUCCESS)
        return created;
    const LSTATUS set =
        RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return set;
}

bool keyExists(LPCWSTR path)
{
    HKEY key = nullptr;
    // Any failure to open counts as absent, a refused access as much as a missing key.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}
} // namespace qelvane::test
