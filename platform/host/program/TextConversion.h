// Conversion between the program's UTF-8 command line and output and the wide
// text of the host and the libraries.
#pragma once

#include <string>
#include <string_view>

namespace qelvane::host
{
std::string ToUtf8(std::wstring_view text);
// Invalid sequences become U+FFFD.
std::wstring FromUtf8(std::string_view text);
} // namespace qelvane::host
