// One conversion of a printf or scanf format, as the Windows C runtime reads it.
#pragma once

#include <string>

namespace win32::detail
{
enum class ArgSize
{
    Default,
    Char,      // hh
    Short,     // h
    Long,      // l (32 bits) or w
    LongLong,  // ll, I64
    Pointer,   // I, z, t
    Max,       // j
    LongDouble // L
};

// The printf flags as bits: each means the same however often it is written.
enum FormatFlag : unsigned
{
    LeftFlag = 1,
    PlusFlag = 2,
    SpaceFlag = 4,
    AlternateFlag = 8,
    ZeroFlag = 16
};

struct FormatConversion
{
    unsigned flags = 0;      // FormatFlag bits
    bool suppressed = false; // scanf "*"
    bool widthFromArg = false;
    int width = -1;
    bool precisionFromArg = false;
    int precision = -1;
    ArgSize size = ArgSize::Default;
    wchar_t type = 0;
    std::wstring scanSet; // scanf "[...]" without the brackets
};

// Reads the conversion that starts after a '%' at format; returns the position
// after it, or nullptr when the conversion is not well formed.
const wchar_t* parseFormatConversion(const wchar_t* format, bool forScan,
                                     FormatConversion& conversion);

// Whether a string or character conversion of a wide format takes narrow text.
bool isNarrow(const FormatConversion& conversion);
} // namespace win32::detail
