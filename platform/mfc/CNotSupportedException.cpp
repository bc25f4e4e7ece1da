/*
 * Supplies one fixed message, cut to the caller's buffer, and throws the exception by pointer.
 */
#include "mfc/CNotSupportedException.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

BOOL CNotSupportedException::GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    if (!error || maxError == 0)
        return FALSE;
    std::wcsncpy(error, L"The operation is not supported.", maxError - 1);
    // wcsncpy writes no terminator when the text fills the space.
    error[maxError - 1] = 0;
    return TRUE;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException();
}
