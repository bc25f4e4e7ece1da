// GUID text forms.
#include <objbase.h>

#include <cwchar>
#include <optional>

namespace
{
std::optional<unsigned> hexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return static_cast<unsigned>(c - L'0');
    if (c >= L'a' && c <= L'f')
        return static_cast<unsigned>(c - L'a' + 10);
    if (c >= L'A' && c <= L'F')
        return static_cast<unsigned>(c - L'A' + 10);
    return std::nullopt;
}

// "{8-4-4-4-12}" exactly, nothing before or after.
std::optional<GUID> parseGuid(const wchar_t* text)
{
    if (std::wcslen(text) != CHARS_IN_GUID - 1 || text[0] != L'{' || text[37] != L'}')
        return std::nullopt;
    const wchar_t* cursor = text + 1;
    auto read = [&](int digits) -> std::optional<unsigned long long>
    {
        unsigned long long value = 0;
        for (int i = 0; i < digits; ++i)
        {
            const auto digit = hexDigit(*cursor++);
            if (!digit)
                return std::nullopt;
            value = (value << 4) | *digit;
        }
        return value;
    };
    auto dash = [&] { return *cursor++ == L'-'; };

    GUID guid{};
    const auto data1 = read(8);
    if (!data1 || !dash())
        return std::nullopt;
    const auto data2 = read(4);
    if (!data2 || !dash())
        return std::nullopt;
    const auto data3 = read(4);
    if (!data3 || !dash())
        return std::nullopt;
    guid.Data1 = static_cast<DWORD>(*data1);
    guid.Data2 = static_cast<WORD>(*data2);
    guid.Data3 = static_cast<WORD>(*data3);
    for (int i = 0; i < 8; ++i)
    {
        if (i == 2 && !dash())
            return std::nullopt;
        const auto byte = read(2);
        if (!byte)
            return std::nullopt;
        guid.Data4[i] = static_cast<BYTE>(*byte);
    }
    return guid;
}

HRESULT parseInto(LPCOLESTR text, GUID* guid, HRESULT failure)
{
    if (guid == nullptr)
        return E_INVALIDARG;
    if (text == nullptr)
    {
        *guid = GUID{};
        return S_OK;
    }
    const auto parsed = parseGuid(text);
    if (!parsed)
        return failure;
    *guid = *parsed;
    return S_OK;
}
} // namespace

extern "C" int StringFromGUID2(REFGUID guid, LPOLESTR text, int maxChars)
{
    if (text == nullptr || maxChars < CHARS_IN_GUID)
        return 0;
    std::swprintf(text, static_cast<std::size_t>(maxChars),
                  L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                  guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                  guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return CHARS_IN_GUID;
}

extern "C" HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text)
{
    if (text == nullptr)
        return E_INVALIDARG;
    *text = static_cast<LPOLESTR>(CoTaskMemAlloc(CHARS_IN_GUID * sizeof(OLECHAR)));
    if (*text == nullptr)
        return E_OUTOFMEMORY;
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
