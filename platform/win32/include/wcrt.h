// The wide-character C runtime with Windows semantics: in a wide format "%s"
// takes a wide string and "%S" a narrow one, "l" means 32 bits, and numbers are
// always formatted and parsed in the "C" locale.
#pragma once

#include "windef.h"

#include <cstdarg>

extern "C"
{
    WIN32_API int _wcsicmp(const wchar_t* a, const wchar_t* b);
    WIN32_API int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count);
    WIN32_API double _wtof(const wchar_t* text);
    WIN32_API int _wtoi(const wchar_t* text);
    WIN32_API long _wtol(const wchar_t* text);

    // Number of characters the formatted text needs, without the terminating null.
    WIN32_API int _vscwprintf(const wchar_t* format, va_list args);
    // Writes at most count characters; returns the length, or -1 when it did not fit.
    WIN32_API int _vsnwprintf(wchar_t* buffer, std::size_t count, const wchar_t* format,
                              va_list args);
    WIN32_API int _snwprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, ...);
    WIN32_API int swprintf_s(wchar_t* buffer, std::size_t count, const wchar_t* format, ...);
    WIN32_API int swscanf_s(const wchar_t* text, const wchar_t* format, ...);
}
