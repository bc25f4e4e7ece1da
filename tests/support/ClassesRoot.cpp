/*
 * Reads keys and text values under HKEY_CLASSES_ROOT and can flatten a subtree into a list of
 * lines. Each lookup opens its key anew through a wrapper that closes it again, and a key that
 * does not open counts as missing. The listing walks the tree depth first, reading values by the
 * same lookup as the single-value query, and is sorted at the end, so its order does not depend on
 * how the registry enumerates keys.
 */
#include "ClassesRoot.h"

#include <algorithm>

namespace qelvane::test
{
namespace
{
class Key
{
public:
    // A failed open leaves the handle null, which callers test through get() and which keeps the
    // destructor from closing it.
    explicit Key(const std::wstring& path)
    {
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &m_key) != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~Key()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

std::vector<std::wstring> subkeysOf(HKEY key)
{
    std::vector<std::wstring> names;
    for (DWORD index = 0;; ++index)
    {
        wchar_t name[256];
        // The call overwrites length with the name's length without its terminator, so it is set
        // back to the full buffer size on each pass.
        DWORD length = static_cast<DWORD>(std::size(name));
        if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            return names;
        names.emplace_back(name, length);
    }
}

// An empty parent stands for the root: "" and "CLSID" give "CLSID", without a leading backslash.
std::wstring joined(const std::wstring& parent, const std::wstring& child)
{
    return parent.empty() ? child : parent + L"\\" + child;
}

void collect(const std::wstring& path, std::vector<std::wstring>& lines)
{
    const Key key(path);
    if (key.get() == nullptr)
        return;
    // The root has no path to print, so only its subkeys get key lines.
    if (!path.empty())
        lines.push_back(path);
    // The values the system writes: the default value and ThreadingModel, Version.
    for (LPCWSTR name : {static_cast<LPCWSTR>(nullptr), L"ThreadingModel", L"Version"})
        if (const auto text = classesRootText(path, name))
            lines.push_back(path + L": " + (name != nullptr ? name : L"@") + L"=" + *text);
    for (const std::wstring& child : subkeysOf(key.get()))
        collect(joined(path, child), lines);
}
} // namespace

std::optional<std::wstring> classesRootText(const std::wstring& key, LPCWSTR name)
{
    const Key open(key);
    if (open.get() == nullptr)
        return std::nullopt;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first query passes no buffer and learns only the type and the size in bytes; a value of
    // another type than REG_SZ counts as missing.
    if (RegQueryValueExW(open.get(), name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (RegQueryValueExW(open.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                         &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The stored size may include the terminator, so the text is cut at the first null: "ab"
    // stored with its null is read as three characters and shortened to two.
    text.resize(text.find(L'\0') == std::wstring::npos ? text.size() : text.find(L'\0'));
    return text;
}

bool classesRootKeyExists(const std::wstring& key)
{
    return Key(key).get() != nullptr;
}

std::vector<std::wstring> classesRootLines(const std::wstring& key)
{
    std::vector<std::wstring> lines;
    collect(key, lines);
    std::sort(lines.begin(), lines.end());
    return lines;
}
} // namespace qelvane::test
