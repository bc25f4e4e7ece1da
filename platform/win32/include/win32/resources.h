// The format of a resource module: a shared library that exports
// QelvaneResources(), which returns its resource tables.
//
// The table starts with its own size, so that readers built against an older
// or newer layout read only the members both know; new kinds of resources are
// added at the end. Every list is sorted by ascending id without duplicates.
#pragma once

#include "../windef.h"

#include <cstddef>
#include <cstdint>

extern "C"
{
    struct QelvaneString
    {
        UINT id;
        const wchar_t* text;
    };

    struct QelvaneResourceTable
    {
        std::uint32_t size; // sizeof(QelvaneResourceTable) of the module's build
        const QelvaneString* strings;
        std::size_t stringCount;
    };

    using QelvaneResourcesFunction = const QelvaneResourceTable* (*)();
}

#define QELVANE_RESOURCES_EXPORT "QelvaneResources"

namespace win32
{
// True when the table is large enough to hold the member ending at end.
inline bool resourceTableHas(const QelvaneResourceTable& table, std::size_t end)
{
    return table.size >= end;
}
} // namespace win32
