// The application object of a library. The library's one global CWinApp
// object is started (InitInstance) when the library has loaded, after its own
// static objects are constructed and before any of its exports is called, and
// ended (ExitInstance) when it unloads.
#pragma once

#include "CObject.h"
#include "CString.h"

class CWinApp : public CObject
{
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    // FALSE when the module cannot work; ExitInstance then runs at once.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Takes the next message of the thread, waiting for one, lets the windows it is for
    // pre-translate it and dispatches it; FALSE for the quit message.
    BOOL PumpMessage();

    HINSTANCE m_hInstance = nullptr;
    // Caption of the module's message boxes; null when the module has none.
    LPCWSTR m_pszAppName = nullptr;

private:
    CString m_appName;
};

// The message pump of the current application, or the framework's own when the module has
// no application object.
BOOL AfxPumpMessage();
