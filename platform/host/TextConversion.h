// UTF-8 to wide text and back, for file names and messages; wide text handed
// out as a BSTR.
#pragma once

#include <wtypes.h>

#include <string>
#include <string_view>

namespace vortell
{
// Invalid UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
// A new BSTR the caller frees; E_POINTER for a null out argument.
HRESULT CopyToBstr(const std::wstring& text, BSTR* copy);
} // namespace vortell
