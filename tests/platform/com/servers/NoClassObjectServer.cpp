// A library that registers like a server but has no DllGetClassObject.
#include <olectl.h>

STDAPI_EXPORT DllCanUnloadNow()
{
    return S_OK;
}
