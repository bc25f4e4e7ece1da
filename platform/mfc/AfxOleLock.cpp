#include "mfc/AfxOleLock.h"

namespace
{
// One count per module: the framework is linked into each library.
LONG lockCount = 0;
} // namespace

void AfxOleLockApp()
{
    ++lockCount;
}

void AfxOleUnlockApp()
{
    if (lockCount > 0)
        --lockCount;
}

BOOL AfxOleCanExitApp()
{
    return lockCount == 0;
}

HRESULT AfxDllCanUnloadNow()
{
    return AfxOleCanExitApp() ? S_OK : S_FALSE;
}
