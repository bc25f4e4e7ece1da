/*
 * Gives exceptions a default without message text, and reports them in a message box: the
 * exception's own text first, then the string resource messageId, then a fixed sentence.
 */
#include "mfc/CException.h"

#include "mfc/AfxMessageBox.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CException, CObject)

BOOL CException::GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext) const
{
    if (error != nullptr && maxError > 0)
        error[0] = L'\0';
    if (helpContext != nullptr)
        *helpContext = 0;
    return FALSE;
}

int CException::ReportError(UINT type, UINT messageId) const
{
    wchar_t text[1024];
    if (GetErrorMessage(text, static_cast<UINT>(std::size(text))))
        return AfxMessageBox(text, type);
    if (messageId != 0)
        return AfxMessageBox(messageId, type);
    return AfxMessageBox(L"No error message is available.", type);
}

void CException::Delete()
{
    // Only for exceptions made with new.
    delete this;
}
