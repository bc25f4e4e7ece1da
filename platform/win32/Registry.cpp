// The registry functions over the text hives. An open key is its root, its path,
// the access it was opened with and the transaction it belongs to, if any; every call
// outside a transaction reads the hive anew, so that changes by other processes are seen
// and a key deleted meanwhile answers ERROR_KEY_DELETED.
#include "win32/registry.h"
#include "winerror.h"
#include "winreg.h"

#include "HiveFile.h"
#include "RegistryKey.h"
#include "RegistryTransaction.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_set>

using win32::detail::HiveFile;
using win32::detail::openTransaction;
using win32::detail::RegistryKey;
using win32::detail::RegistryTransaction;
using win32::detail::RegistryValue;

// Handles point to heap copies of this struct, made by openHandle and freed by RegCloseKey; the
// functions below also use it by value as a working copy. It names its key by path and not by
// pointer, so that the key can be looked up again in whatever tree a later call is given.
struct HKEY__
{
    // One of the three constants below, not owned.
    const HiveFile* hive;
    std::vector<std::wstring> path;
    // The rights asked for at opening, kept as given; grants tests them when a later call reads or
    // changes values or lists subkeys.
    REGSAM access;
    // Keys opened below a transacted key belong to its transaction too.
    std::shared_ptr<RegistryTransaction> transaction;
};

namespace
{
// One hive per predefined root, alive as long as the program, so that HKEY__ can keep plain
// pointers to them.
const HiveFile kClassesRoot("HKEY_CLASSES_ROOT");
const HiveFile kCurrentUser("HKEY_CURRENT_USER");
const HiveFile kLocalMachine("HKEY_LOCAL_MACHINE");

// Being in this set is what makes a handle valid: resolve looks the pointer up here before it
// reads through it, so a handle that is not listed is refused without being dereferenced.
struct OpenKeys
{
    // Guards the set and also the copying of a listed key in resolve.
    std::mutex mutex;
    std::unordered_set<HKEY> keys;
};

OpenKeys& openKeys()
{
    // Built on first use, which C++ makes thread-safe, so the set is there even for a call made
    // while static objects of other files are still being constructed.
    static OpenKeys instance;
    return instance;
}

// The root, path and access of a key handle; false for a handle that is not
// open. The predefined roots grant every access.
bool resolve(HKEY key, HKEY__& resolved)
{
    // The predefined roots are fixed handle values that are not in the set and point to no HKEY__,
    // so they must be compared before the lookup and never dereferenced.
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE)
    {
        resolved.hive = key == HKEY_CLASSES_ROOT   ? &kClassesRoot
                        : key == HKEY_CURRENT_USER ? &kCurrentUser
                                                   : &kLocalMachine;
        resolved.path.clear();
        resolved.access = KEY_ALL_ACCESS;
        resolved.transaction.reset();
        return true;
    }
    // The lock is held until the copy is made. RegCloseKey takes a key out of the set under the
    // same lock before deleting it, so the struct cannot be freed halfway through. Afterwards the
    // caller works on its own copy, which also holds a share in the transaction, and a close by
    // another thread does not disturb it.
    std::lock_guard lock(openKeys().mutex);
    if (!openKeys().keys.contains(key))
        return false;
    resolved = *key;
    return true;
}

bool grants(const HKEY__& key, REGSAM needed)
{
    // All needed bits must be there, not just one of them. A key opened with KEY_READ (0x20019)
    // and asked for KEY_SET_VALUE (0x2) gives 0x20019 & 0x2 = 0, which is not 0x2, so the call is
    // refused.
    return (key.access & needed) == needed;
}

// Each call makes a new handle, even for a key that is already open, and each handle needs its own
// RegCloseKey.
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
    // A null or empty subKey gives no names, which most callers take as the open key itself.
    std::vector<std::wstring> names;
    if (!subKey)
        return names;
    std::wstring_view rest(subKey);
    while (!rest.empty())
    {
        // For \A\\B the first slash is at 0 and adds nothing, then A is taken, the doubled slash
        // is again found at 0 and skipped, and B is left. With no slash the whole rest is the last
        // name, and the emptied rest ends the loop.
        const std::size_t slash = rest.find(L'\\');
        if (slash != 0)
            names.emplace_back(rest.substr(0, slash));
        rest = slash == std::wstring_view::npos ? std::wstring_view() : rest.substr(slash + 1);
    }
    return names;
}

// A null name and an empty one mean the same value, the default value of the key.
std::wstring_view valueName(LPCWSTR name)
{
    return name ? std::wstring_view(name) : std::wstring_view();
}

// Adds the keys named by names below current (those missing), appending their names to path;
// created tells whether any was missing. ERROR_INVALID_PARAMETER when the path grows too deep.
LONG addPath(RegistryKey*& current, const std::vector<std::wstring>& names,
             std::vector<std::wstring>& path, bool& created)
{
    // The depth counts from the root and is tested before the first key is added, so a refused
    // path leaves the tree as it was.
    if (path.size() + names.size() > win32::detail::kMaxKeyDepth)
        return ERROR_INVALID_PARAMETER;
    for (const std::wstring& name : names)
    {
        bool added = false;
        // A key that exists is returned unchanged with added false. created is only ever switched
        // on, so one missing key anywhere on the path is enough to report it.
        current = &current->addSubkey(name, added);
        created = created || added;
        // The path takes the stored spelling: asking for software where Software exists appends
        // Software.
        path.push_back(current->name());
    }
    return ERROR_SUCCESS;
}

// Appends to path the names, as stored, of the keys below base named by names;
// ERROR_KEY_DELETED when base is gone, ERROR_FILE_NOT_FOUND when one of them is missing.
LONG findKeys(const RegistryKey& root, const std::vector<std::wstring>& base,
              const std::vector<std::wstring>& names, std::vector<std::wstring>& path)
{
    const RegistryKey* current = root.find(base);
    if (!current)
        return ERROR_KEY_DELETED;
    for (const std::wstring& name : names)
    {
        current = current->findSubkey(name);
        if (!current)
            return ERROR_FILE_NOT_FOUND;
        // Names found before a missing one stay in path, so a caller that carries on after a
        // failure must reset it, as createKey does.
        path.push_back(current->name());
    }
    return ERROR_SUCCESS;
}

using Change = std::function<LONG(RegistryKey& root, bool& changed)>;
using Replay = RegistryTransaction::Replay;

// Runs inspect on the key's hive, or on its transaction's view of it.
LONG readHive(const HKEY__& key, const std::function<LONG(const RegistryKey&)>& inspect)
{
    return key.transaction ? key.transaction->read(*key.hive, inspect) : key.hive->read(inspect);
}

// Runs change on the key's hive and saves it; inside a transaction, on the transaction's view
// of the hive, keeping replay for the commit. replay is made only when it is kept.
LONG updateHive(const HKEY__& key, const Change& change, const std::function<Replay()>& replay)
{
    return key.transaction ? key.transaction->update(*key.hive, change, replay)
                           : key.hive->update(change);
}

// Points current at the key below base named by names, adding the keys that are missing;
// ERROR_KEY_DELETED when base is gone, else the errors of addPath.
LONG addKeys(RegistryKey& root, const std::vector<std::wstring>& base,
             const std::vector<std::wstring>& names, RegistryKey*& current)
{
    current = root.find(base);
    if (!current)
        return ERROR_KEY_DELETED;
    // addPath needs the base path for its depth check; the lengthened path and the created flag
    // are of no use to the callers here and are dropped.
    std::vector<std::wstring> path = base;
    bool created = false;
    return addPath(current, names, path, created);
}

// Sets the value of the key below base named by names, adding the keys that are missing; the
// errors of addKeys.
LONG setKeyValue(RegistryKey& root, const std::vector<std::wstring>& base,
                 const std::vector<std::wstring>& names, std::wstring_view name, DWORD type,
                 std::vector<BYTE> data)
{
    RegistryKey* current = nullptr;
    // The value is set last, so when the base is gone or the path is too deep neither keys nor
    // value are added.
    if (const LONG added = addKeys(root, base, names, current); added != ERROR_SUCCESS)
        return added;
    current->setValue(name, type, std::move(data));
    return ERROR_SUCCESS;
}

// What a transaction's changes do to the hive at commit. Keys that others deleted meanwhile
// fail the commit; values and keys already gone are not missed.
Replay replayAddKeys(std::vector<std::wstring> base, std::vector<std::wstring> names)
{
    // The replay owns its names, because it runs at commit, when the calling function has returned
    // and the handle may be closed. Keys that someone else added in the meantime are simply found
    // by addKeys and do not make it fail.
    return [base = std::move(base), names = std::move(names)](RegistryKey& root)
    {
        RegistryKey* current = nullptr;
        return addKeys(root, base, names, current);
    };
}

Replay replaySetValue(std::vector<std::wstring> base, std::vector<std::wstring> names,
                      std::wstring name, DWORD type, std::vector<BYTE> data)
{
    // The captures are const inside the lambda, so setKeyValue receives a copy of the data and the
    // replay keeps its own.
    return [base = std::move(base), names = std::move(names), name = std::move(name), type,
            data = std::move(data)](RegistryKey& root)
    { return setKeyValue(root, base, names, name, type, data); };
}

Replay replayDeleteValue(std::vector<std::wstring> path, std::wstring name)
{
    return [path = std::move(path), name = std::move(name)](RegistryKey& root) -> LONG
    {
        RegistryKey* current = root.find(path);
        if (!current)
            return ERROR_KEY_DELETED;
        current->removeValue(name);
        return ERROR_SUCCESS;
    };
}

Replay replayDeleteKey(std::vector<std::wstring> parentPath, std::wstring name)
{
    return [parentPath = std::move(parentPath), name = std::move(name)](RegistryKey& root) -> LONG
    {
        // A missing parent counts as success here, unlike in replayDeleteValue: with the parent
        // gone, the key to delete is gone too.
        RegistryKey* parent = root.find(parentPath);
        const RegistryKey* target = parent ? parent->findSubkey(name) : nullptr;
        if (!target)
            return ERROR_SUCCESS;
        // Someone else gave it subkeys meanwhile.
        if (target->hasSubkeys())
            return ERROR_ACCESS_DENIED;
        parent->removeSubkey(name);
        return ERROR_SUCCESS;
    };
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
    return readHive(base,
                    [&](const RegistryKey& root)
                    {
                        // The lookup is by path in the tree just read, so inspect runs only for a
                        // key that exists now. It must hand its results to the caller's buffers
                        // before it returns, as the callers below do, and not keep pointers into
                        // the tree.
                        const RegistryKey* current = root.find(base.path);
                        return current ? inspect(*current) : ERROR_KEY_DELETED;
                    });
}

// Runs change on the open key's registry key and writes the hive when it changed anything;
// replay is given the key's path. The errors of readOpenKey.
LONG updateOpenKey(HKEY key, REGSAM needed,
                   const std::function<LONG(RegistryKey&, bool& changed)>& change,
                   const std::function<Replay(const std::vector<std::wstring>& path)>& replay)
{
    HKEY__ base{};
    if (!resolve(key, base))
        return ERROR_INVALID_HANDLE;
    if (!grants(base, needed))
        return ERROR_ACCESS_DENIED;
    // change gets the key itself, but replay gets only its path: at commit the key has to be found
    // again in another state of the hive. When the key is gone, changed keeps the value it came
    // with.
    return updateHive(
        base,
        [&](RegistryKey& root, bool& changed)
        {
            RegistryKey* current = root.find(base.path);
            return current ? change(*current, changed) : ERROR_KEY_DELETED;
        },
        [&] { return replay(base.path); });
}

LSTATUS createKey(HKEY key, LPCWSTR subKey, REGSAM access, PHKEY result, LPDWORD disposition,
                  std::shared_ptr<RegistryTransaction> transaction)
{
    HKEY__ base{};
    if (!result)
        return ERROR_INVALID_PARAMETER;
    if (!resolve(key, base))
        return ERROR_INVALID_HANDLE;
    // A transaction passed in replaces the one of the parent key. Without one the parent's stays
    // in force, so a plain create below a transacted key is still part of that transaction.
    if (transaction)
        base.transaction = std::move(transaction);
    // The new handle starts at the parent's path but carries the access asked for now, not the
    // parent's.
    HKEY__ opened{base.hive, base.path, access, base.transaction};
    const std::vector<std::wstring> names = splitPath(subKey);
    // A key that is there already is opened as it is: only adding one takes a change's lock.
    if (readHive(base, [&](const RegistryKey& root)
                 { return findKeys(root, base.path, names, opened.path); }) == ERROR_SUCCESS)
    {
        *result = openHandle(opened);
        if (disposition)
            *disposition = REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    }
    // Another process may add the key between the look above and this update, so the disposition
    // rests on what addPath really added and not on the failed look.
    bool createdKey = false;
    const LONG status = updateHive(
        base,
        [&](RegistryKey& root, bool& changed) -> LONG
        {
            RegistryKey* current = root.find(base.path);
            if (!current)
                return ERROR_KEY_DELETED;
            // The failed look may have left names behind. With base A and names B, C, where only B
            // exists, the path is now A, B; without this reset addPath would lengthen it to A, B,
            // B, C.
            opened.path = base.path;
            const LONG added = addPath(current, names, opened.path, createdKey);
            // False when all keys turned out to exist, so that nothing is reported as changed;
            // addPath also leaves it false when the path is too deep.
            changed = createdKey;
            return added;
        },
        [&] { return replayAddKeys(base.path, names); });
    if (status != ERROR_SUCCESS)
        return status;
    *result = openHandle(opened);
    // A key below a new key is new as well, so one addition anywhere on the path means that the
    // named key itself was created.
    if (disposition)
        *disposition = createdKey ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LSTATUS openKey(HKEY key, LPCWSTR subKey, REGSAM access, PHKEY result,
                std::shared_ptr<RegistryTransaction> transaction)
{
    HKEY__ base{};
    if (!result)
        return ERROR_INVALID_PARAMETER;
    if (!resolve(key, base))
        return ERROR_INVALID_HANDLE;
    if (transaction)
        base.transaction = std::move(transaction);
    HKEY__ opened{base.hive, base.path, access, base.transaction};
    const std::vector<std::wstring> names = splitPath(subKey);
    // findKeys lengthens opened.path in place with the stored names. When it fails, the
    // half-filled path is dropped with opened, and the caller's result is left unwritten.
    const LONG status = readHive(base, [&](const RegistryKey& root)
                                 { return findKeys(root, base.path, names, opened.path); });
    if (status != ERROR_SUCCESS)
        return status;
    *result = openHandle(opened);
    return ERROR_SUCCESS;
}

LSTATUS deleteKey(HKEY key, LPCWSTR subKey, std::shared_ptr<RegistryTransaction> transaction)
{
    HKEY__ base{};
    // Null is refused, but an empty subKey is not: it adds no names, and the open key itself is
    // then deleted.
    if (!subKey)
        return ERROR_INVALID_PARAMETER;
    if (!resolve(key, base))
        return ERROR_INVALID_HANDLE;
    if (transaction)
        base.transaction = std::move(transaction);
    std::vector<std::wstring> path = base.path;
    for (std::wstring& name : splitPath(subKey))
        path.push_back(std::move(name));
    // A predefined root cannot be deleted.
    if (path.empty())
        return ERROR_ACCESS_DENIED;
    // A key is removed through its parent, so the last name is split off. With base Software\A and
    // subKey B\C, name becomes C and path Software\A\B.
    const std::wstring name = path.back();
    path.pop_back();
    return updateHive(
        base,
        [&](RegistryKey& root, bool& changed)
        {
            RegistryKey* parent = root.find(path);
            RegistryKey* target = parent ? parent->findSubkey(name) : nullptr;
            // Tells the two failures apart: the open key still exists and only the named one is
            // missing, or the open key itself has been deleted.
            if (!target)
                return root.find(base.path) ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
            // Only a key without subkeys is deleted; its values do not hinder this and go with it.
            if (target->hasSubkeys())
                return ERROR_ACCESS_DENIED;
            changed = parent->removeSubkey(name);
            return ERROR_SUCCESS;
        },
        [&] { return replayDeleteKey(path, name); });
}
} // namespace

std::string win32::registryHiveFile(HKEY root)
{
    HKEY__ resolved{};
    // Tested here because resolve would also accept an opened key; any handle but the three roots
    // gives an empty string. For those roots resolve cannot fail, so its result is not looked at.
    if (root != HKEY_CLASSES_ROOT && root != HKEY_CURRENT_USER && root != HKEY_LOCAL_MACHINE)
        return {};
    resolve(root, resolved);
    return resolved.hive->hivePath().string();
}

extern "C"
{
    // The unnamed parameters, among them the options and security attributes, have no effect. The
    // null transaction means that of the parent key, if it has one.
    LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access,
                            LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition)
    {
        return createKey(key, subKey, access, result, disposition, nullptr);
    }

    LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result)
    {
        return openKey(key, subKey, access, result, nullptr);
    }

    LSTATUS RegCreateKeyTransactedW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access,
                                    const LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition,
                                    HANDLE transaction, PVOID)
    {
        // The shared pointer is passed on into the new key, which keeps the transaction object
        // alive beyond this call. A transaction handle that is not accepted fails the call before
        // the key is looked at.
        std::shared_ptr<RegistryTransaction> open = openTransaction(transaction);
        if (!open)
            return ERROR_INVALID_HANDLE;
        return createKey(key, subKey, access, result, disposition, std::move(open));
    }

    LSTATUS RegOpenKeyTransactedW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result,
                                  HANDLE transaction, PVOID)
    {
        std::shared_ptr<RegistryTransaction> open = openTransaction(transaction);
        if (!open)
            return ERROR_INVALID_HANDLE;
        return openKey(key, subKey, access, result, std::move(open));
    }

    LSTATUS RegDeleteKeyTransactedW(HKEY key, LPCWSTR subKey, REGSAM, DWORD, HANDLE transaction,
                                    PVOID)
    {
        std::shared_ptr<RegistryTransaction> open = openTransaction(transaction);
        if (!open)
            return ERROR_INVALID_HANDLE;
        return deleteKey(key, subKey, std::move(open));
    }

    LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                             LPDWORD dataSize)
    {
        // A buffer needs its size, but both may be null when the caller only asks for the type or
        // whether the value exists.
        if (reserved || (data && !dataSize))
            return ERROR_INVALID_PARAMETER;
        return readOpenKey(key, KEY_QUERY_VALUE,
                           [&](const RegistryKey& current)
                           {
                               const RegistryValue* value = current.findValue(valueName(name));
                               if (!value)
                                   return ERROR_FILE_NOT_FOUND;
                               // Written before the size is tested, so the caller learns the type
                               // even when the answer is ERROR_MORE_DATA.
                               if (type)
                                   *type = value->type;
                               const auto size = static_cast<DWORD>(value->data.size());
                               if (data)
                               {
                                   // Sizes are in bytes. For a value of 10 bytes and a buffer of
                                   // 4, dataSize becomes 10 and the buffer stays untouched; with a
                                   // null buffer the same 10 comes back with ERROR_SUCCESS, so
                                   // callers can ask for the size first.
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
        // Null data of size 0 is allowed and stores an empty value.
        if (!data && dataSize > 0)
            return ERROR_INVALID_PARAMETER;
        return updateOpenKey(
            key, KEY_SET_VALUE,
            [&](RegistryKey& current, bool& changed)
            {
                current.setValue(valueName(name), type, std::vector<BYTE>(data, data + dataSize));
                // Set even when the new value equals the old one; no comparison is made.
                changed = true;
                return ERROR_SUCCESS;
            },
            [&](const std::vector<std::wstring>& path)
            {
                // The empty list of names means the open key itself, so at commit no key is added,
                // and one deleted meanwhile gives ERROR_KEY_DELETED. The bytes are copied because
                // the caller's buffer may be gone by then.
                return replaySetValue(path, {}, std::wstring(valueName(name)), type,
                                      std::vector<BYTE>(data, data + dataSize));
            });
    }

    LSTATUS RegSetKeyValueW(HKEY key, LPCWSTR subKey, LPCWSTR name, DWORD type, LPCVOID data,
                            DWORD dataSize)
    {
        if (!data && dataSize > 0)
            return ERROR_INVALID_PARAMETER;
        // Resolves the handle itself instead of using updateOpenKey, because the missing keys are
        // added from the hive's root and the names are needed for the replay.
        HKEY__ base{};
        if (!resolve(key, base))
            return ERROR_INVALID_HANDLE;
        if (!grants(base, KEY_SET_VALUE))
            return ERROR_ACCESS_DENIED;
        const auto* bytes = static_cast<const BYTE*>(data);
        const std::vector<std::wstring> names = splitPath(subKey);
        return updateHive(
            base,
            [&](RegistryKey& root, bool& changed)
            {
                const LONG status = setKeyValue(root, base.path, names, valueName(name), type,
                                                std::vector<BYTE>(bytes, bytes + dataSize));
                // A failed call has added no keys either, so there is nothing to save.
                changed = status == ERROR_SUCCESS;
                return status;
            },
            [&]
            {
                return replaySetValue(base.path, names, std::wstring(valueName(name)), type,
                                      std::vector<BYTE>(bytes, bytes + dataSize));
            });
    }

    LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name)
    {
        return updateOpenKey(
            key, KEY_SET_VALUE,
            [&](RegistryKey& current, bool& changed)
            {
                // Deleting a value that is missing is an error for the caller and changes nothing,
                // while the replay at commit lets it pass.
                changed = current.removeValue(valueName(name));
                return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
            },
            [&](const std::vector<std::wstring>& path)
            { return replayDeleteValue(path, std::wstring(valueName(name))); });
    }

    LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey)
    {
        return deleteKey(key, subKey, nullptr);
    }

    LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                          LPWSTR keyClass, LPDWORD classSize, void*)
    {
        if (!name || !nameSize || reserved)
            return ERROR_INVALID_PARAMETER;
        return readOpenKey(key, KEY_ENUMERATE_SUB_KEYS,
                           [&](const RegistryKey& current)
                           {
                               // The index is a position in the tree as it is at this call, so
                               // adding or deleting subkeys between calls shifts what a given
                               // index means.
                               const RegistryKey* subkey = current.subkeyAt(index);
                               if (!subkey)
                                   return ERROR_NO_MORE_ITEMS;
                               const std::wstring& found = subkey->name();
                               // The size counts characters, with the closing zero on the way in
                               // and without it on the way out: Software needs at least 9 and
                               // returns 8. When the buffer is too small, nameSize is left as it
                               // was.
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
            // Taking the handle out and testing the count happen under one lock, so when two
            // threads close the same handle only one goes on to delete it and the other gets
            // ERROR_INVALID_HANDLE.
            std::lock_guard lock(openKeys().mutex);
            if (openKeys().keys.erase(key) == 0)
                return ERROR_INVALID_HANDLE;
        }
        delete key;
        return ERROR_SUCCESS;
    }
}
