// Registry values as tests write and check them, through the registry calls
// themselves and independently of the code under test.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace qelvane::test
{
// The product's key below HKEY_CURRENT_USER.
inline constexpr wchar_t kProductKey[] = L"Software\\Vortell\\Vortell 2026\\Qelvane";

std::vector<BYTE> bytesOf(const void* data, std::size_t size);

template <class T>
std::vector<BYTE> bytesOf(const T& value)
{
    return bytesOf(&value, sizeof value);
}

// The bytes of wide text, with its terminating null unless told otherwise.
std::vector<BYTE> textBytes(std::wstring_view text, bool withNull = true);

struct StoredValue
{
    LSTATUS status = ERROR_FILE_NOT_FOUND;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// A value of a key below HKEY_CURRENT_USER, as a fresh open of the key finds it.
StoredValue readStoredValue(LPCWSTR path, LPCWSTR name);

// Stores a value below HKEY_CURRENT_USER, creating its key when missing; the
// status of the first call that fails.
LSTATUS writeStoredValue(LPCWSTR path, LPCWSTR name, DWORD type, const std::vector<BYTE>& data);

bool keyExists(LPCWSTR path);
} // namespace qelvane::test
