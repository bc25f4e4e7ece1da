// Formatting of wide text by the rules of the Windows C runtime: "%s" is a wide
// string and "%S" a narrow one (UTF-8), "l" is 32 bits, "I64" is 64 bits, "L"
// takes a double, and numbers always use the "C" locale.
#pragma once

#include <windef.h>

#include <cstdarg>
#include <optional>
#include <string>

namespace win32
{
// The formatted text, whole; nothing when the format is invalid ("%n" is
// refused, as the Windows runtime refuses it).
WIN32_API std::optional<std::wstring> formatWide(const wchar_t* format, va_list args);
} // namespace win32
