#include "mfc/CWinApp.h"

#include "mfc/CWnd.h"
#include "mfc/ModuleState.h"

namespace
{
BOOL PumpOneMessage()
{
    MSG message{};
    if (!::GetMessageW(&message, nullptr, 0, 0))
        return FALSE;
    // The window the message is for, or one of its parents, may take it first (a dialog
    // takes its keyboard interface this way).
    if (!CWnd::WalkPreTranslateTree(nullptr, &message))
    {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return TRUE;
}
} // namespace

BOOL CWinApp::PumpMessage()
{
    return PumpOneMessage();
}

BOOL AfxPumpMessage()
{
    if (CWinApp* app = AfxGetApp())
        return app->PumpMessage();
    return PumpOneMessage();
}
