// Conversions between wide text and the UTF-8 the file system and narrow
// strings use.
#pragma once

#include <windef.h>

#include <string>
#include <string_view>

namespace win32
{
// Characters that are no Unicode scalar value become U+FFFD.
WIN32_API std::string toUtf8(std::wstring_view text);
// Bytes that are no valid UTF-8 keep their value as a character (Latin-1),
// so that no input is lost.
WIN32_API std::wstring fromUtf8(std::string_view text);
} // namespace win32
