// One key of a registry hive in memory: its values and subkeys, found by name
// without regard to case, each keeping the case it was first written with.
#pragma once

#include "windef.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win32::detail
{
// Keys below a root, the root not counted. Walks of the tree recurse, so a
// limit keeps a damaged or hostile hive from exhausting the stack.
constexpr std::size_t kMaxKeyDepth = 512;

struct RegistryValue
{
    std::wstring name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

class RegistryKey
{
public:
    explicit RegistryKey(std::wstring name = {}) : m_name(std::move(name)) {}

    const std::wstring& name() const { return m_name; }
    // A deep copy: the key with its values and every key below it.
    RegistryKey copy() const;

    RegistryKey* findSubkey(std::wstring_view name) const;
    // The subkey of that name, added when missing; created tells which.
    RegistryKey& addSubkey(std::wstring_view name, bool& created);
    bool removeSubkey(std::wstring_view name);
    bool hasSubkeys() const { return !m_subkeys.empty(); }
    // Subkeys in the order of their case-folded names: the one at index (null past the last),
    // and each in turn.
    const RegistryKey* subkeyAt(std::size_t index) const;
    template <typename Visit>
    void forEachSubkey(const Visit& visit) const
    {
        for (const auto& [folded, key] : m_subkeys)
            visit(*key);
    }

    const RegistryValue* findValue(std::wstring_view name) const;
    // Replaces the data and type of a value of that name, keeping its name's case.
    void setValue(std::wstring_view name, DWORD type, std::vector<BYTE> data);
    bool removeValue(std::wstring_view name);
    std::vector<const RegistryValue*> values() const;

    // The key's own lines of the hive text (its path line and its values) as last written;
    // empty again once its values change. The writer keeps them, so that a save writes anew
    // only the keys that changed.
    std::string& writtenLines() const { return m_writtenLines; }

    // The key at the end of path below this one, or null.
    RegistryKey* find(const std::vector<std::wstring>& path);
    const RegistryKey* find(const std::vector<std::wstring>& path) const;

private:
    std::wstring m_name;
    std::map<std::wstring, std::unique_ptr<RegistryKey>> m_subkeys;
    std::map<std::wstring, RegistryValue> m_values;
    mutable std::string m_writtenLines;
};

std::wstring foldRegistryName(std::wstring_view name);
} // namespace win32::detail
