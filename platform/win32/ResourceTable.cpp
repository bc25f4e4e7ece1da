#include "ResourceTable.h"

#include "winbase.h"
#include "winerror.h"

#include <cstddef>
#include <link.h>
#include <unordered_map>

namespace win32
{
namespace
{
// How many objects the loader has unloaded so far: a module's address may hold another
// module once this has changed.
unsigned long long unloadCount()
{
    unsigned long long count = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t size, void* data) -> int
        {
            if (size >= offsetof(dl_phdr_info, dlpi_subs) + sizeof(info->dlpi_subs))
                *static_cast<unsigned long long*>(data) = info->dlpi_subs;
            return 1;
        },
        &count);
    return count;
}

// Each thread's tables of the modules it asked about, as long as nothing was unloaded;
// per thread, so that no lock of ours is ever held while the loader's is taken.
struct KnownTables
{
    unsigned long long unloads = 0;
    std::unordered_map<HINSTANCE, const QelvaneResourceTable*> tables;
};
} // namespace

const QelvaneResourceTable* resourceTableOf(HINSTANCE module)
{
    if (!module)
        return nullptr;
    thread_local KnownTables known;
    const unsigned long long unloads = unloadCount();
    if (unloads != known.unloads)
    {
        known.tables.clear();
        known.unloads = unloads;
    }
    const auto found = known.tables.find(module);
    if (found != known.tables.end())
        return found->second;
    const auto function = reinterpret_cast<QelvaneResourcesFunction>(
        GetProcAddress(module, QELVANE_RESOURCES_EXPORT));
    const QelvaneResourceTable* table = function ? function() : nullptr;
    // Unknown addresses are not kept, so that a module loaded there later is asked.
    if (table || GetLastError() != ERROR_MOD_NOT_FOUND)
        known.tables.emplace(module, table);
    return table;
}
} // namespace win32
