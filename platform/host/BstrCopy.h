// Wide text handed out as a BSTR.
#pragma once

#include <wtypes.h>

#include <string>

namespace vortell
{
// A new BSTR the caller frees; E_POINTER for a null out argument.
HRESULT CopyToBstr(const std::wstring& text, BSTR* copy);
} // namespace vortell
