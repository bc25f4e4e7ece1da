/*
 * Allocates by explicit length, so embedded nulls survive and a failed allocation comes back as
 * E_OUTOFMEMORY.
 */
#include "BstrCopy.h"

#include <oleauto.h>

namespace vortell
{
HRESULT CopyToBstr(const std::wstring& text, BSTR* copy)
{
    if (copy == nullptr)
        return E_POINTER;
    *copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *copy != nullptr ? S_OK : E_OUTOFMEMORY;
}
} // namespace vortell
