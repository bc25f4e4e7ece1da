/*
 * Shows a message box with no owner window, titled with the application's name when there is one;
 * the resource form loads its string and calls the text form.
 */
#include "mfc/AfxMessageBox.h"

#include "mfc/CString.h"
#include "mfc/CWinApp.h"
#include "mfc/ModuleState.h"

int AfxMessageBox(LPCWSTR text, UINT type, UINT)
{
    const CWinApp* app = AfxGetApp();
    const LPCWSTR caption =
        app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : L"";
    return MessageBoxW(nullptr, text ? text : L"", caption, type);
}

int AfxMessageBox(UINT id, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(id);
    return AfxMessageBox(text, type, helpId);
}
