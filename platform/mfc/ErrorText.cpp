/*
 * Helps exception classes hand their message to a caller's buffer and name a file in it.
 */
#include "ErrorText.h"

#include <algorithm>
#include <cwchar>

namespace mfc::detail
{
BOOL copyErrorText(const CString& text, LPWSTR buffer, UINT maxError, UINT* helpContext)
{
    if (helpContext != nullptr)
        *helpContext = 0;
    if (buffer != nullptr && maxError > 0)
    {
        // maxError counts the terminator: with 10, a text of 25 characters is cut to 9.
        const auto count =
            std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), maxError - 1);
        std::wmemcpy(buffer, text.GetString(), count);
        buffer[count] = L'\0';
    }
    return TRUE;
}

CString describedFile(const CString& fileName)
{
    return fileName.IsEmpty() ? CString(L"an unnamed file") : fileName;
}
} // namespace mfc::detail
