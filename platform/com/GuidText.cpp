// GUID text forms.
#include <objbase.h>

#include <cwchar>
#include <string_view>

namespace
{
// Shared parser of the two exported functions, which differ only in the failure code for malformed
// text. On such a failure *guid is left unchanged.
HRESULT parseInto(LPCOLESTR text, GUID* guid, HRESULT failure)
{
    if (guid == nullptr)
        return E_INVALIDARG;
    // Null text is not an error: it yields the all-zero GUID.
    if (text == nullptr)
    {
        *guid = GUID{};
        return S_OK;
    }
    const auto parsed = com::parseGuid(std::wstring_view(text));
    if (!parsed)
        return failure;
    *guid = *parsed;
    return S_OK;
}
} // namespace

// Returns the characters written including the terminator, or 0 when the buffer is too small.
extern "C" int StringFromGUID2(REFGUID guid, LPOLESTR text, int maxChars)
{
    if (text == nullptr || maxChars < CHARS_IN_GUID)
        return 0;
    // The text has 38 characters, braces and dashes included, so with the terminator it fills
    // CHARS_IN_GUID, 39.
    std::swprintf(text, static_cast<std::size_t>(maxChars),
                  L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                  guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                  guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return CHARS_IN_GUID;
}

// The caller owns the text and frees it with CoTaskMemFree.
extern "C" HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text)
{
    if (text == nullptr)
        return E_INVALIDARG;
    *text = static_cast<LPOLESTR>(CoTaskMemAlloc(CHARS_IN_GUID * sizeof(OLECHAR)));
    if (*text == nullptr)
        return E_OUTOFMEMORY;
    // The result needs no check, since the buffer has exactly the required size.
    StringFromGUID2(clsid, *text, CHARS_IN_GUID);
    return S_OK;
}

extern "C" HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid)
{
    return parseInto(text, clsid, CO_E_CLASSSTRING);
}

extern "C" HRESULT IIDFromString(LPCOLESTR text, IID* iid)
{
    return parseInto(text, iid, E_INVALIDARG);
}
