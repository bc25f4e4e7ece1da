/*
 * Splits one printf or scanf conversion, from the character after '%', into its parts.
 * parseFormatConversion goes strictly from left to right: flags or the scanf star, width,
 * precision, size, type and, for scanf, the bracketed set. The helpers that parse return the
 * position after what they took, and that position is handed on to the next step. A part that is
 * not there keeps its default from FormatConversion.
 */
#include "FormatConversion.h"

#include <cwchar>

namespace win32::detail
{
namespace
{
unsigned flagOf(wchar_t c)
{
    switch (c)
    {
    case L'-':
        return LeftFlag;
    case L'+':
        return PlusFlag;
    case L' ':
        return SpaceFlag;
    case L'#':
        return AlternateFlag;
    case L'0':
        return ZeroFlag;
    default:
        return 0;
    }
}

const wchar_t* parseNumber(const wchar_t* p, int& value)
{
    value = 0;
    while (*p >= L'0' && *p <= L'9')
    {
        // Further digits are skipped without being added, so the value cannot overflow: it stops
        // at 999999 at most, from 99999 * 10 + 9.
        if (value < 100000)
            value = value * 10 + (*p - L'0');
        ++p;
    }
    return p;
}

const wchar_t* parseSize(const wchar_t* p, ArgSize& size)
{
    // The longer prefixes are tried first; otherwise "hh" would be taken as "h" and its second
    // letter as the type.
    if (p[0] == L'h' && p[1] == L'h')
        return size = ArgSize::Char, p + 2;
    if (p[0] == L'l' && p[1] == L'l')
        return size = ArgSize::LongLong, p + 2;
    if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4')
        return size = ArgSize::LongLong, p + 3;
    if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2')
        return size = ArgSize::Long, p + 3;
    switch (*p)
    {
    case L'h':
        return size = ArgSize::Short, p + 1;
    case L'l':
    case L'w':
        return size = ArgSize::Long, p + 1;
    case L'I':
    case L'z':
    case L't':
        return size = ArgSize::Pointer, p + 1;
    case L'j':
        return size = ArgSize::Max, p + 1;
    case L'L':
        return size = ArgSize::LongDouble, p + 1;
    default:
        return p;
    }
}
} // namespace

const wchar_t* parseFormatConversion(const wchar_t* p, bool forScan, FormatConversion& conversion)
{
    conversion = FormatConversion{};
    if (forScan)
    {
        if (*p == L'*')
        {
            conversion.suppressed = true;
            ++p;
        }
    }
    else
    {
        for (;; ++p)
        {
            const unsigned flag = flagOf(*p);
            if (flag == 0)
                break;
            conversion.flags |= flag;
        }
        if (*p == L'*')
        {
            conversion.widthFromArg = true;
            ++p;
        }
    }
    // A printf width cannot begin with 0 here, as the flag loop has taken the zeros: "05d" gives
    // ZeroFlag and width 5.
    if (*p >= L'1' && *p <= L'9')
        p = parseNumber(p, conversion.width);
    if (!forScan && *p == L'.')
    {
        ++p;
        if (*p == L'*')
        {
            conversion.precisionFromArg = true;
            ++p;
        }
        else
        {
            // A point without digits gives precision 0, since parseNumber starts from zero;
            // without a point it stays -1.
            p = parseNumber(p, conversion.precision);
        }
    }
    p = parseSize(p, conversion.size);
    if (!*p)
        return nullptr;
    conversion.type = *p++;
    if (forScan && conversion.type == L'[')
    {
        const wchar_t* start = p;
        if (*p == L'^')
            ++p;
        // A ']' right after the bracket or the '^' belongs to the set and does not end it: "[]ab]"
        // gives the set "]ab".
        if (*p == L']')
            ++p;
        while (*p && *p != L']')
            ++p;
        if (!*p)
            return nullptr;
        conversion.scanSet.assign(start, p);
        ++p;
    }
    return p;
}

bool isNarrow(const FormatConversion& conversion)
{
    // In a wide format, upper-case S and C and the "h" size mean narrow text;
    // "l" and "w" always mean wide.
    if (conversion.size == ArgSize::Long)
        return false;
    return conversion.size == ArgSize::Short || conversion.type == L'S' || conversion.type == L'C';
}
} // namespace win32::detail
