// How DrawText lays text out in lines, with the fixed font metrics.
#pragma once

#include <wingdi.h>

#include <string>
#include <string_view>
#include <vector>

namespace gdi
{
// The text as shown: "&&" becomes "&" and a single "&" (the mnemonic mark) goes.
std::wstring withoutPrefixes(std::wstring_view text);

// The lines of text for a DrawText format within a rectangle width: broken at line
// ends unless single-line, between words where DT_WORDBREAK asks for it (a word wider
// than the rectangle keeps a line of its own), tabs expanded to every 8 characters
// with DT_EXPANDTABS, and a line too wide cut with "..." under DT_END_ELLIPSIS.
std::vector<std::wstring> layoutLines(std::wstring_view text, UINT format, LONG width,
                                      const TEXTMETRICW& metrics);
} // namespace gdi
