// A module's own exports, read from the dynamic symbol table the loader holds in memory.
#pragma once

#include "windef.h"

#include <link.h>

namespace win32::detail
{
// The loader's record of the object that starts at module, or null.
const link_map* loaderRecordOf(HMODULE module);

// The address of the export of that name defined by the object itself, or null. Opens no
// library: the object must stay loaded while this runs.
void* findExport(const link_map& object, const char* name);
} // namespace win32::detail
