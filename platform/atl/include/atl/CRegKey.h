// CRegKey: one open registry key.
#pragma once

#include <windows.h>

#include <iterator>
#include <string>
#include <utility>

// Owns one registry key handle and closes it on destruction. Create and Open replace the handle,
// and the value and sub-key methods work relative to it. Methods return the Win32 status code, so
// success is ERROR_SUCCESS.
class CRegKey
{
public:
    CRegKey() noexcept = default;
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    CRegKey(CRegKey&& other) noexcept : m_hKey(std::exchange(other.m_hKey, nullptr)) {}
    ~CRegKey() { Close(); }

    // Lends the handle without giving it up; the receiver must not close it.
    operator HKEY() const noexcept { return m_hKey; }

    LONG Create(HKEY parent, LPCWSTR name, REGSAM access = KEY_READ | KEY_WRITE)
    {
        // Received in a local, so that a failure leaves the key already held open. It also lets
        // parent be this object's own handle, which is closed only after the call.
        HKEY created = nullptr;
        const LONG status = RegCreateKeyExW(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            access, nullptr, &created, nullptr);
        if (status == ERROR_SUCCESS)
        {
            Close();
            m_hKey = created;
        }
        return status;
    }
    LONG Open(HKEY parent, LPCWSTR name, REGSAM access = KEY_READ | KEY_WRITE)
    {
        HKEY opened = nullptr;
        // Unlike Create, this does not make a missing key but returns ERROR_FILE_NOT_FOUND.
        const LONG status = RegOpenKeyExW(parent, name, 0, access, &opened);
        if (status == ERROR_SUCCESS)
        {
            Close();
            m_hKey = opened;
        }
        return status;
    }
    LONG Close() noexcept
    {
        LONG status = ERROR_SUCCESS;
        if (m_hKey != nullptr)
            status = RegCloseKey(m_hKey);
        // Set to null so that a second Close, or the destructor, finds nothing to close and
        // reports success.
        m_hKey = nullptr;
        return status;
    }

    // A null name sets the key's default value.
    LONG SetStringValue(LPCWSTR name, LPCWSTR value)
    {
        // A null value is written as an empty string. The size counts the closing null: "ab" is 3
        // characters, or 6 bytes where wchar_t has two.
        const std::wstring text = value != nullptr ? value : L"";
        return RegSetValueExW(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    // Creates the sub-key as needed and sets one of its values, in one change of the hive.
    LONG SetKeyValue(LPCWSTR keyName, LPCWSTR value, LPCWSTR valueName = nullptr)
    {
        const std::wstring text = value != nullptr ? value : L"";
        return RegSetKeyValueW(m_hKey, keyName, valueName, REG_SZ, text.c_str(),
                               static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    // chars: the buffer's size on the way in, the text's size with its null on the way out.
    LONG QueryStringValue(LPCWSTR name, LPWSTR value, ULONG* chars)
    {
        if (chars == nullptr)
            return ERROR_INVALID_PARAMETER;
        DWORD type = REG_NONE;
        // The registry counts bytes while callers count characters, so the size is converted here
        // and back after the call.
        DWORD bytes = *chars * sizeof(wchar_t);
        const LONG status =
            RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
        *chars = bytes / sizeof(wchar_t);
        // Another type, REG_EXPAND_SZ included, is refused even though its data has already been
        // read into the buffer.
        if (status == ERROR_SUCCESS && type != REG_SZ)
            return ERROR_INVALID_DATA;
        return status;
    }
    // RegDeleteKeyW refuses a key that still has sub-keys; RecurseDeleteKey clears those first.
    LONG DeleteSubKey(LPCWSTR name) { return RegDeleteKeyW(m_hKey, name); }
    // Deletes the sub-key and everything below it, children first.
    LONG RecurseDeleteKey(LPCWSTR name)
    {
        CRegKey key;
        LONG status = key.Open(m_hKey, name, KEY_READ | KEY_WRITE);
        if (status != ERROR_SUCCESS)
            return status;
        for (;;)
        {
            // Key names have at most 255 characters, plus the null. The length is set again each
            // round because the enumeration overwrites it.
            wchar_t child[256];
            DWORD length = static_cast<DWORD>(std::size(child));
            // Index 0 each time: deleting a child moves the next one to the front, so a rising
            // index would skip some.
            if (RegEnumKeyExW(key, 0, child, &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            status = key.RecurseDeleteKey(child);
            if (status != ERROR_SUCCESS)
                return status;
        }
        // Closed first, because a deleted key lingers until its last handle is closed.
        key.Close();
        return DeleteSubKey(name);
    }

    HKEY m_hKey = nullptr;
};
