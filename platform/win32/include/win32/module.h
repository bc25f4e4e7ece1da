// Module handles of this platform: an HMODULE is the address at which a
// loaded object (library or executable) starts in memory.
#pragma once

#include "../windef.h"

#include <string>

namespace win32
{
// The module that holds the given code or data address, or null when no
// loaded object holds it.
WIN32_API HMODULE moduleFromAddress(const void* address);

// The dynamic loader's message for the calling thread's last failed load;
// empty when the last load succeeded.
WIN32_API std::string lastLoadError();

namespace
{
// The module of the library (or executable) whose code calls this.
inline HMODULE thisModule()
{
    return moduleFromAddress(reinterpret_cast<const void*>(&thisModule));
}
} // namespace
} // namespace win32
