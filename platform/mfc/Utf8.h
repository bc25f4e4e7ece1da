// UTF-8, the encoding of narrow text and of text files on this platform.
#pragma once

#include <string>
#include <string_view>

namespace mfc::detail
{
// Bytes that are no valid UTF-8 keep their value as a character (Latin-1), so
// that no input is lost.
std::wstring fromUtf8(std::string_view text);
// Characters that are no Unicode scalar value become U+FFFD.
std::string toUtf8(std::wstring_view text);
} // namespace mfc::detail
