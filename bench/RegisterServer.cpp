/*
 * Turns a library that does not load, a missing export and a failed HRESULT into the same false.
 */
#include "RegisterServer.h"

#include <windows.h>

namespace qelvane::bench
{
bool RegisterServer(const std::filesystem::path& module)
{
    const HMODULE loaded = LoadLibraryW(module.wstring().c_str());
    const auto registerServer =
        loaded != nullptr
            ? reinterpret_cast<HRESULT (*)()>(GetProcAddress(loaded, "DllRegisterServer"))
            : nullptr;
    const bool done = registerServer != nullptr && SUCCEEDED(registerServer());
    // Freed only after the call, since the function's address is valid while the module stays
    // loaded.
    if (loaded != nullptr)
        FreeLibrary(loaded);
    return done;
}
} // namespace qelvane::bench
