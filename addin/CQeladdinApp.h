// The add-in module's application object: it starts the COM module with the object map
// when the module loads and ends it when the module unloads.
#pragma once

#include <afxwin.h>

class CQeladdinApp : public CWinApp
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
};
