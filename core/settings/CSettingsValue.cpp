/*
 * Gives the typed settings values their registry access: fixed-size data, text, and the raw write
 * beneath them. Each access opens the key anew through a scoped handle, so no handle outlives a
 * call, and an access fails when the key cannot be opened.
 */
#include "CSettingsValue.h"

#include "CSettingsKey.h"

#include <vector>

IMPLEMENT_SERIAL(CSettingsValue, CObject, VERSIONABLE_SCHEMA | 1)

namespace
{
// Every registry access opens the key and closes it again on every path.
class OpenedKey
{
public:
    explicit OpenedKey(const CSettingsKey& key) : m_handle(key.OpenKey()) {}
    ~OpenedKey()
    {
        if (m_handle)
            RegCloseKey(m_handle);
    }
    // A copy would close the same handle a second time.
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;

    HKEY get() const { return m_handle; }

private:
    HKEY m_handle;
};
} // namespace

CSettingsValue::CSettingsValue(LPCWSTR name) : m_name(name) {}

// A value class that does not override this makes the Save of its key return false.
bool CSettingsValue::Write(const CSettingsKey&) const
{
    return false;
}

bool CSettingsValue::Read(const CSettingsKey&)
{
    return false;
}

bool CSettingsValue::QueryFixedSize(const CSettingsKey& key, void* data, DWORD size) const
{
    OpenedKey opened(key);
    if (!opened.get())
        return false;
    // The call replaces this with the stored size, which must match exactly: 4 stored bytes are
    // refused for an 8-byte double.
    DWORD stored = size;
    return RegQueryValueExW(opened.get(), m_name, nullptr, nullptr, static_cast<BYTE*>(data),
                            &stored) == ERROR_SUCCESS &&
           stored == size;
}

bool CSettingsValue::QueryText(const CSettingsKey& key, CString& text) const
{
    OpenedKey opened(key);
    if (!opened.get())
        return false;
    DWORD size = 0;
    if (RegQueryValueExW(opened.get(), m_name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return false;
    // One character more than the data holds, so that text stored without its
    // null still ends in one.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
    // Still passes the size from the first query, so a value that has grown since then fails here
    // and leaves the caller's text unchanged.
    if (RegQueryValueExW(opened.get(), m_name, nullptr, nullptr,
                         reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS)
        return false;
    text = buffer.data();
    return true;
}

bool CSettingsValue::SetData(const CSettingsKey& key, DWORD type, const void* data,
                             DWORD size) const
{
    OpenedKey opened(key);
    return opened.get() && RegSetValueExW(opened.get(), m_name, 0, type,
                                          static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

bool CSettingsValue::SetText(const CSettingsKey& key, const CString& text) const
{
    // Counts the terminating null, which REG_SZ data must include: "abc" is stored as four
    // characters.
    const auto size = static_cast<DWORD>(sizeof(wchar_t) * (text.GetLength() + 1));
    return SetData(key, REG_SZ, text.GetString(), size);
}
