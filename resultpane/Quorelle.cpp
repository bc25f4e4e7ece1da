// The result pane control's library: its module object, the class objects of the
// control and of its property page, its type library and the four server exports.
#include "CQELResultApp.h"
#include "CQELResultCtrl.h"
#include "CQelresultPropPage.h"
#include "QuorelleLib.h"

#include <olectl.h>

namespace
{
constexpr UINT kPropertyPageTypeNameId = 2;

// Defined ahead of the class objects so that it is constructed first when the library loads.
CQELResultApp s_theApp;
} // namespace

// The same text as kQuorelleControlProgId; the two have to change together.
IMPLEMENT_OLECREATE_EX(CQELResultCtrl, "QUORELLE.CQELResultCtrl.16", CLSID_QELResultCtrl)

namespace
{
// The class object of the property page.
class CQelresultPropPageFactory : public COleObjectFactory
{
public:
    // No runtime class is passed, so the base could not create a page itself; OnCreateObject below
    // does it.
    CQelresultPropPageFactory()
        : COleObjectFactory(CLSID_QelresultPropPage, nullptr, FALSE, kQuorellePropertyPageProgId)
    {
    }
    BOOL UpdateRegistry(BOOL registerClass) override
    {
        // A property page has its own registration call, which takes its type name from the string
        // resource with this id.
        if (registerClass)
            return AfxOleRegisterPropertyPageClass(
                AfxGetInstanceHandle(), m_clsid, kPropertyPageTypeNameId, afxRegApartmentThreading);
        return AfxOleUnregisterClass(m_clsid, nullptr);
    }

protected:
    CCmdTarget* OnCreateObject() override { return new CQelresultPropPage; }
};

// Constructing it is enough: the base constructor adds it to the module's list of class objects,
// which the class lookup and the registration calls below go through.
CQelresultPropPageFactory s_propertyPageFactory;

// Built at load time from the control's own dispatch and event maps, so the description follows
// changes made there.
const com::TypeLibraryRegistration kTypeLibrary(
    []
    {
        com::TypeLibraryDescription library;
        library.libid = LIBID_QUORELLELib;
        library.major = kQuorelleLibMajor;
        library.minor = kQuorelleLibMinor;
        library.name = L"QUORELLELib";
        library.helpString = L"quorelle ActiveX Control module";
        library.interfaces = {
            AfxDescribeDispatchMap(CQELResultCtrl::GetThisDispatchMap(), DIID__DQELResultCtrl,
                                   L"_DQELResultCtrl", L"Dispatch interface for QELResult Control"),
            AfxDescribeEventMap(CQELResultCtrl::GetThisEventMap(), DIID__DQELResultEvents,
                                L"_DQELResultEvents", L"Event interface for QELResult Control"),
        };
        return library;
    }());
} // namespace

STDAPI_EXPORT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    // Makes this library's MFC state current for the call; otherwise MFC could look for class
    // objects in the state of another module. The other exports need it for the same reason.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return AfxDllGetClassObject(clsid, riid, object);
}

STDAPI_EXPORT DllCanUnloadNow()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return AfxDllCanUnloadNow();
}

STDAPI_EXPORT DllRegisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // The type library goes first, and a failure returns before any class is registered.
    if (!AfxOleRegisterTypeLib(AfxGetInstanceHandle(), LIBID_QUORELLELib))
        return SELFREG_E_TYPELIB;
    if (!COleObjectFactory::UpdateRegistryAll(TRUE))
        return SELFREG_E_CLASS;
    return S_OK;
}

STDAPI_EXPORT DllUnregisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!AfxOleUnregisterTypeLib(LIBID_QUORELLELib, kQuorelleLibMajor, kQuorelleLibMinor, 0))
        return SELFREG_E_TYPELIB;
    if (!COleObjectFactory::UpdateRegistryAll(FALSE))
        return SELFREG_E_CLASS;
    return S_OK;
}
