// BSTR: wide text with its byte length stored before the first character and a
// null after the last; it may hold nulls of its own.
#pragma once

#include <objbase.h>

extern "C"
{
    // Null for a null text.
    COMBASEAPI BSTR SysAllocString(const OLECHAR* text);
    // length characters from text, or zeroed ones when text is null.
    COMBASEAPI BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
    COMBASEAPI UINT SysStringLen(BSTR text);
    COMBASEAPI UINT SysStringByteLen(BSTR text);
    COMBASEAPI void SysFreeString(BSTR text);
}
