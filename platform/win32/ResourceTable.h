// The resource table a module exports, as the resource functions read it.
#pragma once

#include "win32/resources.h"

#include <cstddef>

namespace win32
{
// The module's table, or null when it exports none.
const QelvaneResourceTable* resourceTableOf(HINSTANCE module);

// The extended table when the module's table is large enough to hold the member
// ending at end.
inline const QelvaneResourceTableEx* extendedTable(const QelvaneResourceTable& table,
                                                   std::size_t end)
{
    return resourceTableHas(table, end) ? reinterpret_cast<const QelvaneResourceTableEx*>(&table)
                                        : nullptr;
}
} // namespace win32
