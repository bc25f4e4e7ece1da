/*
 * Passes messages that have a window to CWnd::WalkPreTranslateTree and declines the rest.
 */
#include "mfc/COleControlModule.h"

#include "mfc/CWnd.h"

BOOL COleControlModule::PreTranslateMessage(MSG* message)
{
    if (message == nullptr || message->hwnd == nullptr)
        return FALSE;
    return CWnd::WalkPreTranslateTree(nullptr, message);
}
