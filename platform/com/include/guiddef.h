// GUIDs, and the link between an interface type and its identifier that
// __uuidof(T) reads.
#pragma once

#include <windef.h>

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
// Parses "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (braces optional) at compile time.
consteval GUID ParseGuid(const char* text)
{
    auto hex = [](char c) -> unsigned
    {
        if (c >= '0' && c <= '9')
            return static_cast<unsigned>(c - '0');
        if (c >= 'a' && c <= 'f')
            return static_cast<unsigned>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F')
            return static_cast<unsigned>(c - 'A' + 10);
        throw "invalid hexadecimal digit in GUID";
    };
    if (*text == '{')
        ++text;
    auto read = [&](int digits)
    {
        unsigned long long value = 0;
        for (int i = 0; i < digits; ++i)
        {
            if (*text == '-')
                ++text;
            value = (value << 4) | hex(*text++);
        }
        return value;
    };
    GUID guid{};
    guid.Data1 = static_cast<DWORD>(read(8));
    guid.Data2 = static_cast<WORD>(read(4));
    guid.Data3 = static_cast<WORD>(read(4));
    for (auto& byte : guid.Data4)
        byte = static_cast<BYTE>(read(2));
    return guid;
}

template <class Interface>
struct uuid_traits; // specialised by QEL_DECLARE_UUID for every interface

template <class Interface>
const GUID& uuid_of()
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
        static constexpr GUID value = com::ParseGuid(text);                                        \
    }

#define __uuidof(Type) (::com::uuid_of<Type>())
