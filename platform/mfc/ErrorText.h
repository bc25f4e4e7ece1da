// Filling the caller's buffer of CException::GetErrorMessage.
#pragma once

#include "mfc/CString.h"

namespace mfc::detail
{
// Copies the text, truncated to the buffer; TRUE.
BOOL copyErrorText(const CString& text, LPWSTR buffer, UINT maxError, UINT* helpContext);
// The file name for a message; a placeholder when it is empty.
CString describedFile(const CString& fileName);
} // namespace mfc::detail
