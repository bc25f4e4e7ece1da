// Per-module state of the framework. The framework is linked statically into
// each library, so every library has its own state: its instance handle, its
// resource handle and its application object. AFX_MANAGE_STATE makes another
// state current for a scope.
#pragma once

#include <windows.h>

class CWinApp;

struct AFX_MODULE_STATE
{
    CWinApp* m_pCurrentWinApp = nullptr;
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
};

// The state of the module that calls it.
AFX_MODULE_STATE* AfxGetStaticModuleState();
// The application's state; with the framework linked into the library it is
// the library's own.
AFX_MODULE_STATE* AfxGetAppModuleState();
// The current state: the module's own unless a AFX_MANAGE_STATE scope changed it.
AFX_MODULE_STATE* AfxGetModuleState();

class AFX_MAINTAIN_STATE
{
public:
    explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state);
    ~AFX_MAINTAIN_STATE();
    AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&) = delete;
    AFX_MAINTAIN_STATE& operator=(const AFX_MAINTAIN_STATE&) = delete;

private:
    AFX_MODULE_STATE* m_previous;
};

#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE _afxManagedState(state)

// Handles and application of the current state.
CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resource);

HINSTANCE AfxLoadLibrary(LPCWSTR fileName);
