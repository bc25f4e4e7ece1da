// The add-in module: its COM module and object map, its type library, its application
// object and the four server exports.
#include "CAddinPMPage.h"
#include "CDocView.h"
#include "CQeladdinApp.h"
#include "CTaskPane.h"
#include "CVoAssembly.h"
#include "CVoPart.h"
#include "QELEngine.h"

#include <afxdisp.h>
#include <com/TypeCatalogue.h>
#include <grid/CGXGridWnd.h>
#include <olectl.h>

namespace
{
CComModule s_module;

BEGIN_OBJECT_MAP(s_objectMap)
OBJECT_ENTRY(CLSID_QELEngine, QELEngine)
OBJECT_ENTRY(CLSID_AddinPMPage, CAddinPMPage)
OBJECT_ENTRY(CLSID_Part, CVoPart)
OBJECT_ENTRY(CLSID_Assembly, CVoAssembly)
OBJECT_ENTRY(CLSID_TaskPane, CTaskPane)
OBJECT_ENTRY(CLSID_DocView, CDocView)
END_OBJECT_MAP()

com::InterfaceDescription EmptyDual(REFIID iid, const wchar_t* name)
{
    // Suits only interfaces without methods: both lists stay empty, so a method added to one of
    // them would not appear in the type library.
    return {iid, name, TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE, {}, {}};
}

// Built during static initialisation, before InitInstance runs; the identifiers and version it
// reads are constexpr and so already set.
const com::TypeLibraryRegistration kTypeLibrary(
    []
    {
        com::TypeLibraryDescription library;
        library.libid = LIBID_HALCYRALib;
        library.major = kHalcyraLibMajor;
        library.minor = kHalcyraLibMinor;
        library.name = L"HALCYRALib";
        library.helpString = L"Qelvane 2026 TypeLibrary";
        library.interfaces = {
            com::DescribeInterface<IQELEngine>(L"IQELEngine"),
            EmptyDual(__uuidof(IAddinPMPage), L"IAddinPMPage"),
            EmptyDual(__uuidof(IPart), L"IPart"),
            EmptyDual(__uuidof(IAssembly), L"IAssembly"),
            EmptyDual(__uuidof(ITaskPane), L"ITaskPane"),
            EmptyDual(__uuidof(IDocView), L"IDocView"),
        };
        return library;
    }());

CQeladdinApp s_theApp;
} // namespace

BOOL CQeladdinApp::InitInstance()
{
    // The hole-size dialogs name the grid's window class in their templates.
    OrvicadeStart();
    // GetClassObject looks classes up in the map handed over here, so this has to run before a
    // class is asked for.
    s_module.Init(s_objectMap, m_hInstance, &LIBID_HALCYRALib);
    return CWinApp::InitInstance();
}

int CQeladdinApp::ExitInstance()
{
    s_module.Term();
    return CWinApp::ExitInstance();
}

STDAPI_EXPORT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    // Makes this module's MFC state current for the call, since the caller may be running under
    // another module's state.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return s_module.GetClassObject(clsid, riid, object);
}

STDAPI_EXPORT DllCanUnloadNow()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Two counts must allow the unload: MFC's own and the ATL module's locks. One lock still held
    // is enough for S_FALSE.
    return AfxDllCanUnloadNow() == S_OK && s_module.GetLockCount() == 0 ? S_OK : S_FALSE;
}

STDAPI_EXPORT DllRegisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // TRUE registers the type library along with the classes.
    return s_module.RegisterServer(TRUE);
}

STDAPI_EXPORT DllUnregisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // TRUE again, so the type library's registration goes too.
    return s_module.UnregisterServer(TRUE);
}
