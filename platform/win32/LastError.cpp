/*
 * Keeps one error code per thread, zero until that thread sets it.
 */
#include "winbase.h"

namespace
{
thread_local DWORD lastError = 0;
}

extern "C"
{
    DWORD GetLastError()
    {
        return lastError;
    }

    void SetLastError(DWORD error)
    {
        lastError = error;
    }
}
