// Conversions between wide text and the UTF-8 the file system and narrow
// strings use.
#pragma once

#include <windef.h>

#include <string>
#include <string_view>

namespace win32
{
// Characters that are no Unicode scalar value become U+FFFD, except the
// escaped bytes that fromUtf8 makes, which become their byte again.
WIN32_API std::string toUtf8(std::wstring_view text);
// A byte that is no valid UTF-8 becomes U+DC00 plus its value (a lone
// surrogate, which valid UTF-8 never gives), so that toUtf8 gives back the
// same bytes: file names that are no UTF-8 are carried without loss.
WIN32_API std::wstring fromUtf8(std::string_view text);
// Valid UTF-8 only: false, and out unspecified, at the first invalid byte.
WIN32_API bool fromStrictUtf8(std::string_view text, std::wstring& out);
} // namespace win32
