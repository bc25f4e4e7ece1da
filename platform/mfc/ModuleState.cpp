#include "mfc/ModuleState.h"

#include "mfc/CWinApp.h"

#include <win32/module.h>

namespace
{
// Null while the module's own state is current. One variable, not one per
// thread: the framework runs on the user-interface thread only, and a
// thread-local variable in a library that is unloaded again trips up the leak
// checker of the sanitizer builds.
AFX_MODULE_STATE* currentState = nullptr;
} // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState()
{
    // Made on first use, which may come from an application object's
    // constructor before this file's own static objects exist.
    static AFX_MODULE_STATE state = []
    {
        AFX_MODULE_STATE own;
        own.m_hCurrentInstanceHandle = win32::thisModule();
        own.m_hCurrentResourceHandle = own.m_hCurrentInstanceHandle;
        return own;
    }();
    return &state;
}

AFX_MODULE_STATE* AfxGetAppModuleState()
{
    return AfxGetStaticModuleState();
}

AFX_MODULE_STATE* AfxGetModuleState()
{
    return currentState != nullptr ? currentState : AfxGetStaticModuleState();
}

AFX_MAINTAIN_STATE::AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state) : m_previous(currentState)
{
    currentState = state;
}

AFX_MAINTAIN_STATE::~AFX_MAINTAIN_STATE()
{
    currentState = m_previous;
}

CWinApp* AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

HINSTANCE AfxGetInstanceHandle()
{
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE resource)
{
    AfxGetModuleState()->m_hCurrentResourceHandle = resource;
}

HINSTANCE AfxLoadLibrary(LPCWSTR fileName)
{
    return LoadLibraryW(fileName);
}
