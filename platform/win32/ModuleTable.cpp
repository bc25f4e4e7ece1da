/*
 * Counts the loads of each module, so that each successful free undoes one dlopen. Since dlopen
 * returns the same handle for an object already in memory, one stored handle per module serves all
 * its loads. The mutex covers the table but not the loader calls.
 */
#include "ModuleTable.h"

#include "LoadedObjects.h"
#include "winbase.h"
#include "winerror.h"

#include <dlfcn.h>
#include <link.h>

namespace win32::detail
{
namespace
{
thread_local std::string loadError;

HMODULE moduleOfHandle(void* handle)
{
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return nullptr;
    // The dynamic section lies within the object's own segments, so its address identifies the
    // object.
    const auto object = objectAt(map->l_ld);
    return object ? object->module : nullptr;
}
} // namespace

std::string& lastLoadErrorText()
{
    return loadError;
}

ModuleTable& ModuleTable::instance()
{
    static ModuleTable table;
    return table;
}

HMODULE ModuleTable::load(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        const char* message = dlerror();
        loadError = message ? message : "cannot load " + path;
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    loadError.clear();
    const HMODULE module = moduleOfHandle(handle);
    if (!module)
    {
        // Without an entry in the table, free could never release this handle.
        dlclose(handle);
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard lock(m_mutex);
    Entry& entry = m_entries[module];
    entry.handle = handle;
    ++entry.loads;
    return module;
}

bool ModuleTable::free(HMODULE module)
{
    void* handle = nullptr;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_entries.find(module);
        if (found == m_entries.end())
            return false;
        handle = found->second.handle;
        if (--found->second.loads == 0)
            m_entries.erase(found);
    }
    // Called outside the lock, because the library's destructors may run here and call load or
    // free themselves.
    dlclose(handle);
    return true;
}
} // namespace win32::detail
