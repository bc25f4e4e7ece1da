// The application object of a module that serves ActiveX controls.
#pragma once

#include "CWinApp.h"

#include <windows.h>

class COleControlModule : public CWinApp
{
public:
    using CWinApp::CWinApp;

    // The module-level pre-translation of a message of the user-interface thread:
    // every window of this module from the message's window up to its top-level
    // window may take it. TRUE when one did.
    virtual BOOL PreTranslateMessage(MSG* message);
};
