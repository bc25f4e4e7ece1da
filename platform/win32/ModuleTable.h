// The modules loaded through LoadLibraryW, each with its loader handle and its
// count of loads, so that FreeLibrary undoes exactly one load.
#pragma once

#include "windef.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace win32::detail
{
class ModuleTable
{
public:
    static ModuleTable& instance();

    // Loads the file at path (absolute or found by the loader's own search);
    // null and the last error set when it fails.
    HMODULE load(const std::string& path);
    // Undoes one load; false when the module was not loaded by load.
    bool free(HMODULE module);

private:
    struct Entry
    {
        void* handle = nullptr;
        unsigned loads = 0;
    };

    std::mutex m_mutex;
    std::unordered_map<HMODULE, Entry> m_entries;
};
// The loader's message for the calling thread's last failed load.
std::string& lastLoadErrorText();
} // namespace win32::detail
