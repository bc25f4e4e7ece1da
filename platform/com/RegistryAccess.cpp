/*
 * Wraps the registry calls for text values and keys below a root. Reading, testing and enumerating
 * open the key through OpenKey, which closes it on every return, while writing and deleting go by
 * path. DeleteTree uses SubkeyAt to walk down and removes keys from the leaves up.
 */
#include "RegistryAccess.h"

#include <objbase.h>

#include <vector>

namespace com::detail
{
namespace
{
// Owns one key handle for a scope; a failed open shows as a null get(). Not copyable, as two
// owners would close the handle twice.
class OpenKey
{
public:
    OpenKey(HKEY root, const std::wstring& key, REGSAM access)
    {
        if (RegOpenKeyExW(root, key.c_str(), 0, access, &m_key) != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~OpenKey()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};
} // namespace

std::optional<std::wstring> ReadText(HKEY root, const std::wstring& key, LPCWSTR name)
{
    const OpenKey open(root, key, KEY_QUERY_VALUE);
    if (open.get() == nullptr)
        return std::nullopt;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first query asks only for type and size in bytes. Anything but REG_SZ, even
    // REG_EXPAND_SZ, counts as missing.
    if (RegQueryValueExW(open.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    // Stored text need not end in a null, so one zero character is added. "ab" stored with its
    // null is 6 bytes and gets 4 characters.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(open.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                         &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer.data());
}

bool WriteText(HKEY root, const std::wstring& key, LPCWSTR name, const std::wstring& text)
{
    // The size is in bytes and includes the terminator: "abc" is written as 8.
    return RegSetKeyValueW(root, key.c_str(), name, REG_SZ, text.c_str(),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

bool KeyExists(HKEY root, const std::wstring& key)
{
    return OpenKey(root, key, KEY_QUERY_VALUE).get() != nullptr;
}

std::wstring SubkeyAt(HKEY root, const std::wstring& key, DWORD index)
{
    const OpenKey open(root, key, KEY_ENUMERATE_SUB_KEYS);
    if (open.get() == nullptr)
        return {};
    // Key names have at most 255 characters, so this holds any name and its null.
    wchar_t name[256];
    DWORD length = static_cast<DWORD>(std::size(name));
    if (RegEnumKeyExW(open.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
        return {};
    return std::wstring(name, length);
}

bool DeleteTree(HKEY root, const std::wstring& key)
{
    // Children first: a key with sub-keys cannot be deleted.
    for (std::wstring child = SubkeyAt(root, key, 0); !child.empty();
         child = SubkeyAt(root, key, 0))
        if (!DeleteTree(root, key + L"\\" + child))
            return false;
    // An already missing key counts as deleted. Index 0 is enough above because each deletion
    // moves the next child there, and a failed child ends the loop.
    const LSTATUS status = RegDeleteKeyW(root, key.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

std::wstring GuidText(REFGUID guid)
{
    wchar_t text[CHARS_IN_GUID];
    StringFromGUID2(guid, text, CHARS_IN_GUID);
    return text;
}
} // namespace com::detail
