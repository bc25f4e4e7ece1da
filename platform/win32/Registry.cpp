// The registry functions over the text hives. An open key is its root, its path
// and the access it was opened with; every call reads the hive anew, so that
// changes by other processes are seen and a key deleted meanwhile answers
// ERROR_KEY_DELETED.
#include "win32/registry.h"
#include "winerror.h"
#include "winreg.h"

#include "HiveFile.h"
#include "RegistryKey.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_set>

using win32::detail::HiveFile;
using win32::detail::RegistryKey;
using win32::detail::RegistryValue;

struct HKEY__
{
    const HiveFile* hive;
    std::vector<std::wstring> path;
    REGSAM access;
};

namespace
{
const HiveFile kClassesRoot("HKEY_CLASSES_ROOT");
const HiveFile kCurrentUser("HKEY_CURRENT_USER");
const HiveFile kLocalMachine("HKEY_LOCAL_MACHINE");

struct OpenKeys
{
    std::mutex mutex;
    std::unordered_set<HKEY> keys;
};

OpenKeys& openKeys()
{
    static OpenKeys instance;
    return instance;
}

// The root, path and access of a key handle; false for a handle that is not
// open. The predefined roots grant every access.
bool resolve(HKEY key, HKEY__& resolved)
{
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE)
    {
        resolved.hive = key == HKEY_CLASSES_ROOT   ? &kClassesRoot
                        : key == HKEY_CURRENT_USER ? &kCurrentUser
                                                   : &kLocalMachine;
        resolved.path.clear();
        resolved.access = KEY_ALL_ACCESS;
        return true;
    }
    std::lock_guard lock(openKeys().mutex);
    if (!openKeys().keys.contains(key))
        return false;
    resolved = *key;
    return true;
}

bool grants(const HKEY__& key, REGSAM needed)
{
    return (key.access & needed) == needed;
}

HKEY openHandle(const HKEY__& key)
{
    HKEY handle = new HKEY__(key);
    std::lock_guard lock(openKeys().mutex);
    openKeys().keys.insert(handle);
    return handle;
}

// Key names are separated by backslashes; empty names are skipped.
std::vector<std::wstring> splitPath(LPCWSTR subKey)
{
    std::vector<std::wstring> names;
    if (!subKey)
        return names;
    std::wstring_view rest(subKey);
    while (!rest.empty())
    {
        const std::size_t slash = rest.find(L'\\');
        if (slash != 0)
            names.emplace_back(rest.substr(0, slash));
        rest = slash == std::wstring_view::npos ? std::wstring_view() : rest.substr(slash + 1);
    }
    return names;
}

std::wstring_view valueName(LPCWSTR name)
{
    return name ? std::wstring_view(name) : std::wstring_view();
}

// Adds the keys named by names below current (those missing), appending their names to path;
// created tells whether any was missing. ERROR_INVALID_PARAMETER when the path grows too deep.
LONG addPath(RegistryKey*& current, const std::vector<std::wstring>& names,
             std::vector<std::wstring>& path, bool& created)
{
    if (path.size() + names.size() > win32::detail::kMaxKeyDepth)
        return ERROR_INVALID_PARAMETER;
    for (const std::wstring& name : names)
    {
        bool added = false;
        current = &current->addSubkey(name, added);
        created = created || added;
        path.push_back(current->name());
    }
    return ERROR_SUCCESS;
}

// Runs inspect on the open key's registry key, read from its hive: ERROR_INVALID_HANDLE for a
// handle that is not open, ERROR_ACCESS_DENIED without the needed rights, ERROR_KEY_DELETED
// when the key is gone.
LONG readOpenKey(HKEY key, REGSAM needed, const std::function<LONG(const RegistryKey&)>& inspect)
{
    HKEY__ base{};
    if (!resolve(key, base))
        return ERROR_INVALID_HANDLE;
    if (!grants(base, needed))
        return ERROR_ACCESS_DENIED;
    return base.hive->read(
        [&](const RegistryKey& root)
        {
            const RegistryKey* current = root.find(base.path);
            return current ? inspect(*current) : ERROR_KEY_DELETED;
        });
}

// Runs change on the open key's registry key and writes the hive when it changed anything;
// the errors of readOpenKey.
LONG updateOpenKey(HKEY key, REGSAM needed,
                   const std::function<LONG(RegistryKey&, bool& changed)>& change)
{
    HKEY__ base{};
    if (!resolve(key, base))
        return ERROR_INVALID_HANDLE;
    if (!grants(base, needed))
        return ERROR_ACCESS_DENIED;
    return base.hive->update(
        [&](RegistryKey& root, bool& changed)
        {
            RegistryKey* current = root.find(base.path);
            return current ? change(*current, changed) : ERROR_KEY_DELETED;
        });
}
} // namespace

std::string win32::registryHiveFile(HKEY root)
{
    HKEY__ resolved{};
    if (root != HKEY_CLASSES_ROOT && root != HKEY_CURRENT_USER && root != HKEY_LOCAL_MACHINE)
        return {};
    resolve(root, resolved);
    return resolved.hive->hivePath().string();
}

extern "C"
{
    LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access,
                            LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition)
    {
        HKEY__ base{};
        if (!result)
            return ERROR_INVALID_PARAMETER;
        if (!resolve(key, base))
            return ERROR_INVALID_HANDLE;
        HKEY__ opened{base.hive, {}, access};
        bool createdKey = false;
        const LONG status = base.hive->update(
            [&](RegistryKey& root, bool& changed) -> LONG
            {
                RegistryKey* current = root.find(base.path);
                if (!current)
                    return ERROR_KEY_DELETED;
                opened.path = base.path;
                const LONG added = addPath(current, splitPath(subKey), opened.path, createdKey);
                changed = createdKey;
                return added;
            });
        if (status != ERROR_SUCCESS)
            return status;
        *result = openHandle(opened);
        if (disposition)
            *disposition = createdKey ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    }

    LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result)
    {
        HKEY__ base{};
        if (!result)
            return ERROR_INVALID_PARAMETER;
        if (!resolve(key, base))
            return ERROR_INVALID_HANDLE;
        HKEY__ opened{base.hive, base.path, access};
        const LONG status = base.hive->read(
            [&](const RegistryKey& root)
            {
                const RegistryKey* current = root.find(base.path);
                if (!current)
                    return ERROR_KEY_DELETED;
                for (const std::wstring& name : splitPath(subKey))
                {
                    current = current->findSubkey(name);
                    if (!current)
                        return ERROR_FILE_NOT_FOUND;
                    opened.path.push_back(current->name());
                }
                return ERROR_SUCCESS;
            });
        if (status != ERROR_SUCCESS)
            return status;
        *result = openHandle(opened);
        return ERROR_SUCCESS;
    }

    LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                             LPDWORD dataSize)
    {
        if (reserved || (data && !dataSize))
            return ERROR_INVALID_PARAMETER;
        return readOpenKey(key, KEY_QUERY_VALUE,
                           [&](const RegistryKey& current)
                           {
                               const RegistryValue* value = current.findValue(valueName(name));
                               if (!value)
                                   return ERROR_FILE_NOT_FOUND;
                               if (type)
                                   *type = value->type;
                               const auto size = static_cast<DWORD>(value->data.size());
                               if (data)
                               {
                                   if (*dataSize < size)
                                   {
                                       *dataSize = size;
                                       return ERROR_MORE_DATA;
                                   }
                                   std::copy(value->data.begin(), value->data.end(), data);
                               }
                               if (dataSize)
                                   *dataSize = size;
                               return ERROR_SUCCESS;
                           });
    }

    LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data,
                           DWORD dataSize)
    {
        if (!data && dataSize > 0)
            return ERROR_INVALID_PARAMETER;
        return updateOpenKey(key, KEY_SET_VALUE,
                             [&](RegistryKey& current, bool& changed)
                             {
                                 current.setValue(valueName(name), type,
                                                  std::vector<BYTE>(data, data + dataSize));
                                 changed = true;
                                 return ERROR_SUCCESS;
                             });
    }

    LSTATUS RegSetKeyValueW(HKEY key, LPCWSTR subKey, LPCWSTR name, DWORD type, LPCVOID data,
                            DWORD dataSize)
    {
        if (!data && dataSize > 0)
            return ERROR_INVALID_PARAMETER;
        HKEY__ base{};
        if (!resolve(key, base))
            return ERROR_INVALID_HANDLE;
        if (!grants(base, KEY_SET_VALUE))
            return ERROR_ACCESS_DENIED;
        const auto* bytes = static_cast<const BYTE*>(data);
        return base.hive->update(
            [&](RegistryKey& root, bool& changed) -> LONG
            {
                RegistryKey* current = root.find(base.path);
                if (!current)
                    return ERROR_KEY_DELETED;
                std::vector<std::wstring> path = base.path;
                bool created = false;
                if (const LONG added = addPath(current, splitPath(subKey), path, created);
                    added != ERROR_SUCCESS)
                    return added;
                current->setValue(valueName(name), type,
                                  std::vector<BYTE>(bytes, bytes + dataSize));
                changed = true;
                return ERROR_SUCCESS;
            });
    }

    LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name)
    {
        return updateOpenKey(key, KEY_SET_VALUE,
                             [&](RegistryKey& current, bool& changed)
                             {
                                 changed = current.removeValue(valueName(name));
                                 return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
                             });
    }

    LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey)
    {
        HKEY__ base{};
        if (!subKey)
            return ERROR_INVALID_PARAMETER;
        if (!resolve(key, base))
            return ERROR_INVALID_HANDLE;
        std::vector<std::wstring> path = base.path;
        for (std::wstring& name : splitPath(subKey))
            path.push_back(std::move(name));
        // A predefined root cannot be deleted.
        if (path.empty())
            return ERROR_ACCESS_DENIED;
        const std::wstring name = path.back();
        path.pop_back();
        return base.hive->update(
            [&](RegistryKey& root, bool& changed)
            {
                RegistryKey* parent = root.find(path);
                RegistryKey* target = parent ? parent->findSubkey(name) : nullptr;
                if (!target)
                    return root.find(base.path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
                if (target->hasSubkeys())
                    return ERROR_ACCESS_DENIED;
                changed = parent->removeSubkey(name);
                return ERROR_SUCCESS;
            });
    }

    LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                          LPWSTR keyClass, LPDWORD classSize, void*)
    {
        if (!name || !nameSize || reserved)
            return ERROR_INVALID_PARAMETER;
        return readOpenKey(key, KEY_ENUMERATE_SUB_KEYS,
                           [&](const RegistryKey& current)
                           {
                               const RegistryKey* subkey = current.subkeyAt(index);
                               if (!subkey)
                                   return ERROR_NO_MORE_ITEMS;
                               const std::wstring& found = subkey->name();
                               if (found.size() + 1 > *nameSize)
                                   return ERROR_MORE_DATA;
                               std::copy(found.begin(), found.end(), name);
                               name[found.size()] = 0;
                               *nameSize = static_cast<DWORD>(found.size());
                               // Keys carry no class here.
                               if (keyClass && classSize && *classSize > 0)
                                   keyClass[0] = 0;
                               if (classSize)
                                   *classSize = 0;
                               return ERROR_SUCCESS;
                           });
    }

    LSTATUS RegCloseKey(HKEY key)
    {
        if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE)
            return ERROR_SUCCESS;
        {
            std::lock_guard lock(openKeys().mutex);
            if (openKeys().keys.erase(key) == 0)
                return ERROR_INVALID_HANDLE;
        }
        delete key;
        return ERROR_SUCCESS;
    }
}
