// GUIDs, and the link between an interface type and its identifier that
// __uuidof(T) reads.
#pragma once

#include <windef.h>

#include <cstddef>
#include <optional>
#include <string_view>

struct GUID
{
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPCLSID = CLSID*;

inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}

inline bool IsEqualGUID(REFGUID a, REFGUID b)
{
    return a == b;
}
#define IsEqualIID(a, b) IsEqualGUID(a, b)
#define IsEqualCLSID(a, b) IsEqualGUID(a, b)
#define InlineIsEqualGUID(a, b) IsEqualGUID(a, b)

namespace com
{
namespace detail
{
template <class Char>
constexpr int hexDigit(Char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

template <class Char>
constexpr std::optional<GUID> parseGuid(std::basic_string_view<Char> text)
{
    // "{8-4-4-4-12}": the positions of the dashes in the text.
    constexpr std::size_t length = 38;
    constexpr std::size_t dashes[] = {9, 14, 19, 24};
    if (text.size() != length || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    BYTE bytes[16] = {};
    std::size_t digits = 0;
    for (std::size_t i = 1; i + 1 < length; ++i)
    {
        const bool dashHere = i == dashes[0] || i == dashes[1] || i == dashes[2] || i == dashes[3];
        if (dashHere)
        {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return std::nullopt;
        bytes[digits / 2] = static_cast<BYTE>(bytes[digits / 2] << 4 | digit);
        ++digits;
    }
    GUID guid{};
    guid.Data1 = static_cast<DWORD>(bytes[0]) << 24 | static_cast<DWORD>(bytes[1]) << 16 |
                 static_cast<DWORD>(bytes[2]) << 8 | bytes[3];
    guid.Data2 = static_cast<WORD>(bytes[4] << 8 | bytes[5]);
    guid.Data3 = static_cast<WORD>(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = bytes[8 + i];
    return guid;
}
} // namespace detail

// Parses "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" exactly, digits in either case;
// nothing for any other text.
constexpr std::optional<GUID> parseGuid(std::string_view text)
{
    return detail::parseGuid(text);
}
constexpr std::optional<GUID> parseGuid(std::wstring_view text)
{
    return detail::parseGuid(text);
}

// The GUID of a text known when compiling; a malformed text does not compile.
consteval GUID guidLiteral(std::string_view text)
{
    const std::optional<GUID> guid = parseGuid(text);
    if (!guid)
        throw "malformed GUID text";
    return *guid;
}

template <class Interface>
struct uuid_traits; // specialised by QEL_DECLARE_UUID for every interface

template <class Interface>
constexpr const GUID& uuid_of()
{
    return uuid_traits<Interface>::value;
}
} // namespace com

// Attaches an identifier to an interface or class type; place it at global scope
// after the type's declaration.
#define QEL_DECLARE_UUID(Type, text)                                                               \
    template <>                                                                                    \
    struct com::uuid_traits<Type>                                                                  \
    {                                                                                              \
        static constexpr GUID value = com::guidLiteral(text);                                      \
    }

#define __uuidof(Type) (::com::uuid_of<Type>())
