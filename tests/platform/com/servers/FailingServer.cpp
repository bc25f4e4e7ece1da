// A server whose class object cannot make its instance.
#include "TestServers.h"

#include <atlcom.h>
#include <olectl.h>
#include <win32/module.h>

namespace
{
// Registration and the class object work as usual, but FinalConstruct returns kFailingResult. ATL
// then discards the new object and passes that code on, so the caller sees E_ACCESSDENIED from
// creating the instance and not from finding the class.
class CFailing : public CComObjectRootEx<CComSingleThreadModel>,
                 public CComCoClass<CFailing, &CLSID_Failing>,
                 public IUnknown
{
public:
    DECLARE_REGISTRY_CLASS(L"Failing", kFailingProgId, L"QelvaneTest.Failing")

    BEGIN_COM_MAP(CFailing)
    COM_INTERFACE_ENTRY(IUnknown)
    END_COM_MAP()

    HRESULT FinalConstruct() { return kFailingResult; }
};

CComModule module;

BEGIN_OBJECT_MAP(objectMap)
OBJECT_ENTRY(CLSID_Failing, CFailing)
END_OBJECT_MAP()

const struct ModuleStart
{
    // No library id is given, as this module has no type library; registering therefore passes no
    // flag for one.
    ModuleStart() { module.Init(objectMap, win32::thisModule()); }
    ~ModuleStart() { module.Term(); }
} kModuleStart;
} // namespace

STDAPI_EXPORT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return module.GetClassObject(clsid, riid, object);
}

STDAPI_EXPORT DllCanUnloadNow()
{
    return module.GetLockCount() == 0 ? S_OK : S_FALSE;
}

STDAPI_EXPORT DllRegisterServer()
{
    return module.RegisterServer();
}

STDAPI_EXPORT DllUnregisterServer()
{
    return module.UnregisterServer();
}
