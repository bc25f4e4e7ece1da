// The wide-character C runtime with Windows semantics: case folding and
// numbers always follow the "C" locale, and in a wide scanf format "%s" takes
// a wide string and "%S" a narrow one. Formatting is win32::formatWide.
#pragma once

#include "windef.h"

#include <cstddef>

using errno_t = int;

extern "C"
{
    WIN32_API int _wcsicmp(const wchar_t* a, const wchar_t* b);
    WIN32_API int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count);
    // Folds the text in place to lower case. EINVAL, with the text emptied, when
    // it has no terminating null within size characters.
    WIN32_API errno_t _wcslwr_s(wchar_t* text, std::size_t size);
    WIN32_API double _wtof(const wchar_t* text);

    // Strings, characters and sets take their buffer size in characters after
    // the pointer.
    WIN32_API int swscanf_s(const wchar_t* text, const wchar_t* format, ...);
}
