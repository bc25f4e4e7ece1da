// Scanning of wide text by the rules of the Windows C runtime: "%s" is a wide
// string and "%S" a narrow one, "l" is 32 bits, "I64" is 64 bits, and numbers
// always use the "C" locale. Formatting by the same rules is win32/format.h.
#pragma once

#include <cstdarg>

namespace win32::detail
{
// Scans as swscanf_s does (strings, characters and sets take a buffer size in
// characters after the pointer); returns the number of stored fields, or -1
// when the input ends before the first conversion.
int scanWide(const wchar_t* text, const wchar_t* format, va_list& args);
} // namespace win32::detail
