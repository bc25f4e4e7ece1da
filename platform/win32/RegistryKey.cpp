/*
 * Keeps a tree of registry keys in memory, each key owning its subkeys and values in maps under
 * their folded names, while the entries themselves keep the spelling they were first given.
 * Lookups, additions and removals by name go through foldRegistryName, so case does not matter,
 * and find walks a path with findSubkey. Pointers handed out lead into the tree and hold only as
 * long as their entry.
 */
#include "RegistryKey.h"

#include <cwctype>
#include <iterator>
#include <locale.h>
#include <stdexcept>
#include <utility>

namespace win32::detail
{
namespace
{
// The registry ignores case for every Unicode letter, whatever locale the
// process has chosen; the "C" locale would fold ASCII only.
locale_t unicodeLocale()
{
    // Made once and kept until the process ends. When creation throws, the static stays unset and
    // the next call tries again.
    static const locale_t locale = []
    {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        if (!made)
            throw std::runtime_error("cannot create the C.UTF-8 locale");
        return made;
    }();
    return locale;
}
} // namespace

std::wstring foldRegistryName(std::wstring_view name)
{
    std::wstring folded(name);
    for (wchar_t& c : folded)
    {
        // Nearly every name is ASCII, whose letters fold without a table.
        if (c < 0x80)
            c = c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
        else
            c = static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), unicodeLocale()));
    }
    return folded;
}

// Subkeys are held by unique pointers, so the whole branch is copied by recursion; m_writtenLines
// is not taken along.
RegistryKey RegistryKey::copy() const
{
    RegistryKey copied(m_name);
    copied.m_values = m_values;
    for (const auto& [folded, key] : m_subkeys)
        copied.m_subkeys.emplace_hint(copied.m_subkeys.end(), folded,
                                      std::make_unique<RegistryKey>(key->copy()));
    return copied;
}

RegistryKey* RegistryKey::findSubkey(std::wstring_view name) const
{
    const auto found = m_subkeys.find(foldRegistryName(name));
    return found == m_subkeys.end() ? nullptr : found->second.get();
}

RegistryKey& RegistryKey::addSubkey(std::wstring_view name, bool& created)
{
    // The index operator puts in an empty pointer for a new name, and that emptiness tells a new
    // key from an existing one.
    auto& slot = m_subkeys[foldRegistryName(name)];
    created = !slot;
    if (created)
        slot = std::make_unique<RegistryKey>(std::wstring(name));
    return *slot;
}

bool RegistryKey::removeSubkey(std::wstring_view name)
{
    return m_subkeys.erase(foldRegistryName(name)) > 0;
}

const RegistryKey* RegistryKey::subkeyAt(std::size_t index) const
{
    if (index >= m_subkeys.size())
        return nullptr;
    return std::next(m_subkeys.begin(), static_cast<std::ptrdiff_t>(index))->second.get();
}

const RegistryValue* RegistryKey::findValue(std::wstring_view name) const
{
    const auto found = m_values.find(foldRegistryName(name));
    return found == m_values.end() ? nullptr : &found->second;
}

void RegistryKey::setValue(std::wstring_view name, DWORD type, std::vector<BYTE> data)
{
    m_writtenLines.clear();
    auto [slot, added] = m_values.try_emplace(foldRegistryName(name));
    // Setting path after Path changes type and data but keeps the name Path.
    if (added)
        slot->second.name = name;
    slot->second.type = type;
    slot->second.data = std::move(data);
}

bool RegistryKey::removeValue(std::wstring_view name)
{
    m_writtenLines.clear();
    return m_values.erase(foldRegistryName(name)) > 0;
}

std::vector<const RegistryValue*> RegistryKey::values() const
{
    std::vector<const RegistryValue*> values;
    values.reserve(m_values.size());
    for (const auto& [folded, value] : m_values)
        values.push_back(&value);
    return values;
}

RegistryKey* RegistryKey::find(const std::vector<std::wstring>& path)
{
    // as_const picks the const overload; without it this function would call itself without end.
    return const_cast<RegistryKey*>(std::as_const(*this).find(path));
}

const RegistryKey* RegistryKey::find(const std::vector<std::wstring>& path) const
{
    // An empty path gives this key itself.
    const RegistryKey* key = this;
    for (const std::wstring& name : path)
    {
        key = key->findSubkey(name);
        if (!key)
            return nullptr;
    }
    return key;
}
} // namespace win32::detail
