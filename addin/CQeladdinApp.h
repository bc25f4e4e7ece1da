// The add-in module's application object: it starts the grid library and the COM module
// with the object map when the module loads and ends the COM module when it unloads.
#pragma once

#include <afxwin.h>

class CQeladdinApp : public CWinApp
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
};
