#include "mfc/CWinApp.h"

#include "mfc/ModuleState.h"

#include <cassert>

IMPLEMENT_DYNAMIC(CWinApp, CObject)

namespace
{
// Starts the module's application object. This object comes from the static
// framework library, which is linked after the module's own object files, so
// it is constructed after the module's static objects (the application object
// among them) and destroyed before them.
class ModuleStartup
{
public:
    ModuleStartup()
    {
        m_app = AfxGetStaticModuleState()->m_pCurrentWinApp;
        if (m_app != nullptr && !m_app->InitInstance())
        {
            m_app->ExitInstance();
            m_app = nullptr;
        }
    }
    ~ModuleStartup()
    {
        if (m_app != nullptr)
            m_app->ExitInstance();
    }
    ModuleStartup(const ModuleStartup&) = delete;
    ModuleStartup& operator=(const ModuleStartup&) = delete;

private:
    CWinApp* m_app = nullptr;
};

ModuleStartup startup;
} // namespace

CWinApp::CWinApp(LPCWSTR appName)
{
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    assert(state->m_pCurrentWinApp == nullptr && "one application object per module");
    state->m_pCurrentWinApp = this;
    m_hInstance = state->m_hCurrentInstanceHandle;
    if (appName != nullptr)
    {
        m_appName = appName;
        m_pszAppName = m_appName.GetString();
    }
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* state = AfxGetStaticModuleState();
    if (state->m_pCurrentWinApp == this)
        state->m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}
