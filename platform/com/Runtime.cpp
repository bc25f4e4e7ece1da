// Apartment initialisation and task memory.
#include "ServerModules.h"

#include <objbase.h>

#include <cstdlib>

namespace
{
// Open initialisations of this thread; each thread counts its own.
thread_local unsigned initializeCount = 0;
} // namespace

extern "C" HRESULT CoInitialize(LPVOID reserved)
{
    return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED);
}

extern "C" HRESULT CoInitializeEx(LPVOID, DWORD)
{
    // The mode is ignored. S_FALSE also counts and needs its own CoUninitialize.
    return initializeCount++ == 0 ? S_OK : S_FALSE;
}

namespace com::detail
{
bool IsInitialized()
{
    return initializeCount > 0;
}
} // namespace com::detail

extern "C" void CoUninitialize()
{
    // Surplus calls do nothing. The count is already 0 while servers unload, so IsInitialized is
    // false then.
    if (initializeCount > 0 && --initializeCount == 0)
        com::detail::UnloadServersOfThread();
}

extern "C" LPVOID CoTaskMemAlloc(SIZE_T size)
{
    return std::malloc(size);
}

extern "C" void CoTaskMemFree(LPVOID memory)
{
    std::free(memory);
}
