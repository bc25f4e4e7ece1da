/*
 * Formats a wide printf-style string into a std::wstring. Literal runs are copied as they are, and
 * each conversion is parsed and then takes its arguments from one va_list passed by reference, so
 * that every read moves it on for the next. Numbers are produced as narrow ASCII and widened,
 * while characters and strings are padded here. One refused conversion fails the whole call, and
 * the caller gets nullopt instead of partial text.
 */
#include "win32/format.h"

#include "CLocale.h"
#include "FormatConversion.h"
#include "win32/utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <type_traits>
#include <utility>
#include <vector>

namespace win32::detail
{
namespace
{
// Narrow text in a wide format is UTF-8 here, as the system writes its files.
std::wstring widen(const char* text, int precision)
{
    std::size_t length = std::strlen(text);
    std::wstring wide = fromUtf8(std::string_view(text, length));
    // Precision counts wide characters after decoding, not bytes: "éa" is three bytes, and a
    // precision of 1 keeps "é" whole.
    if (precision >= 0 && wide.size() > static_cast<std::size_t>(precision))
        wide.resize(precision);
    return wide;
}

// Pads to at least the width and does not cut: "ab" with width 5 gets three fill characters in
// front, or three spaces behind with LeftFlag. ZeroFlag matters only for padding in front.
void appendPadded(std::wstring& out, std::wstring_view text, const FormatConversion& conversion)
{
    const bool left = (conversion.flags & LeftFlag) != 0;
    const std::size_t width = conversion.width > 0 ? static_cast<std::size_t>(conversion.width) : 0;
    const std::size_t padding = text.size() < width ? width - text.size() : 0;
    if (!left)
        out.append(padding, (conversion.flags & ZeroFlag) != 0 ? L'0' : L' ');
    out += text;
    if (left)
        out.append(padding, L' ');
}

// Writes a conversion of no flags, width or precision straight from its digits.
template <typename T>
bool appendPlainInteger(std::wstring& out, const FormatConversion& conversion, char type, T value)
{
    // A negative width or precision means none was given. A precision of 0 must go to printf,
    // since it prints the value 0 as no digits at all.
    if (conversion.flags != 0 || conversion.width >= 0 || conversion.precision >= 0)
        return false;
    int base = 10;
    if (type == 'x' || type == 'X')
        base = 16;
    else if (type == 'o')
        base = 8;
    // Room enough for 64-bit values: the longest form, octal, takes 22 digits.
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, base);
    if (error != std::errc())
        return false;
    // std::to_chars writes hexadecimal letters in lower case only.
    if (type == 'X')
        std::transform(digits, end, digits, [](char c) { return c >= 'a' ? c - 'a' + 'A' : c; });
    out.append(digits, end);
    return true;
}

// Formats one number with the C library's narrow printf; the output is ASCII.
template <typename T>
void appendNumber(std::wstring& out, const FormatConversion& conversion, const char* length,
                  char type, T value)
{
    if constexpr (std::is_integral_v<T>)
        if (appendPlainInteger(out, conversion, type, value))
            return;
    // '%', the five flags at most, two numbers of at most six digits, '.', "ll" and the type.
    char format[32];
    // Rebuilds the conversion as a narrow format: LeftFlag, width 8, precision 3, length "ll" and
    // type 'd' give "%-8.3lld".
    char* f = format;
    *f++ = '%';
    constexpr std::pair<unsigned, char> kFlags[] = {
        {LeftFlag, '-'}, {PlusFlag, '+'}, {SpaceFlag, ' '}, {AlternateFlag, '#'}, {ZeroFlag, '0'}};
    for (const auto& [bit, flag] : kFlags)
        if ((conversion.flags & bit) != 0)
            *f++ = flag;
    // std::to_chars adds no terminating zero; its end pointer is where the next part goes.
    if (conversion.width >= 0)
        f = std::to_chars(f, format + sizeof format, conversion.width).ptr;
    if (conversion.precision >= 0)
    {
        *f++ = '.';
        f = std::to_chars(f, format + sizeof format, conversion.precision).ptr;
    }
    for (; *length; ++length)
        *f++ = *length;
    *f++ = type;
    *f = '\0';
    char small[64];
    int written = std::snprintf(small, sizeof small, format, value);
    if (written < 0)
        return;
    // snprintf returns the length without the zero, so a result of exactly 64 does not fit either.
    if (static_cast<std::size_t>(written) < sizeof small)
    {
        out.append(small, small + written);
        return;
    }
    // The second pass has the exact size: a result of 70 characters gets 71 bytes. This is reached
    // by a large width or precision, or by a large double in fixed notation.
    std::vector<char> large(static_cast<std::size_t>(written) + 1);
    written = std::snprintf(large.data(), large.size(), format, value);
    if (written >= 0)
        out.append(large.begin(), large.begin() + written);
}

// Reads the type the caller passed, since a wrong one would also upset the arguments after it.
// Char and short arrive promoted to int and are cut back here: 200 as Char becomes -56. All are
// widened to long long to match the "ll" in the rebuilt format.
long long signedArg(const FormatConversion& conversion, va_list& args)
{
    switch (conversion.size)
    {
    case ArgSize::Char:
        return static_cast<signed char>(va_arg(args, int));
    case ArgSize::Short:
        return static_cast<short>(va_arg(args, int));
    case ArgSize::LongLong:
        return va_arg(args, long long);
    case ArgSize::Pointer:
        return va_arg(args, std::ptrdiff_t);
    case ArgSize::Max:
        return va_arg(args, std::intmax_t);
    default:
        return va_arg(args, int);
    }
}

// The unsigned counterpart; the cut drops the sign extension of a promoted negative, so a short of
// -1 prints as 65535.
unsigned long long unsignedArg(const FormatConversion& conversion, va_list& args)
{
    switch (conversion.size)
    {
    case ArgSize::Char:
        return static_cast<unsigned char>(va_arg(args, unsigned int));
    case ArgSize::Short:
        return static_cast<unsigned short>(va_arg(args, unsigned int));
    case ArgSize::LongLong:
        return va_arg(args, unsigned long long);
    case ArgSize::Pointer:
        return va_arg(args, std::size_t);
    case ArgSize::Max:
        return va_arg(args, std::uintmax_t);
    default:
        return va_arg(args, unsigned int);
    }
}

bool appendConversion(std::wstring& out, FormatConversion& conversion, va_list& args)
{
    // Width, precision and value are taken in this order because printf callers pass them so.
    if (conversion.widthFromArg)
    {
        conversion.width = va_arg(args, int);
        // A negative width argument asks for left alignment: -8 acts as width 8 with LeftFlag.
        if (conversion.width < 0)
        {
            conversion.flags |= LeftFlag;
            conversion.width = -conversion.width;
        }
    }
    if (conversion.precisionFromArg)
    {
        conversion.precision = va_arg(args, int);
        // A negative precision argument counts as no precision.
        if (conversion.precision < 0)
            conversion.precision = -1;
    }
    switch (conversion.type)
    {
    case L'd':
    case L'i':
        appendNumber(out, conversion, "ll", 'd', signedArg(conversion, args));
        return true;
    case L'u':
    case L'o':
    case L'x':
    case L'X':
        appendNumber(out, conversion, "ll", static_cast<char>(conversion.type),
                     unsignedArg(conversion, args));
        return true;
    case L'e':
    case L'E':
    case L'f':
    case L'F':
    case L'g':
    case L'G':
    case L'a':
    case L'A':
        // "L" changes nothing: the Windows long double is a double.
        appendNumber(out, conversion, "", static_cast<char>(conversion.type), va_arg(args, double));
        return true;
    case L'p':
        // Flags, width and precision of the format are overridden. With 8-byte pointers, the
        // address 0x1A2B prints as 0000000000001A2B. Precision must be off, as printf ignores the
        // zero flag for integers that have one.
        conversion.flags = ZeroFlag;
        conversion.width = 2 * sizeof(void*);
        conversion.precision = -1;
        appendNumber(
            out, conversion, "ll", 'X',
            static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(va_arg(args, void*))));
        return true;
    case L'c':
    case L'C':
    {
        // Going through unsigned char keeps bytes above 0x7F from turning negative: 0xE9 becomes
        // U+00E9. A single byte is not decoded as UTF-8, unlike narrow strings.
        const wchar_t c = isNarrow(conversion)
                              ? static_cast<wchar_t>(static_cast<unsigned char>(va_arg(args, int)))
                              : static_cast<wchar_t>(va_arg(args, wint_t));
        appendPadded(out, std::wstring_view(&c, 1), conversion);
        return true;
    }
    case L's':
    case L'S':
    {
        if (isNarrow(conversion))
        {
            const char* text = va_arg(args, const char*);
            // A null string prints as "(null)", and precision cuts that too: 3 leaves "(nu".
            appendPadded(out, widen(text ? text : "(null)", conversion.precision), conversion);
        }
        else
        {
            const wchar_t* text = va_arg(args, const wchar_t*);
            std::wstring_view view(text ? text : L"(null)");
            if (conversion.precision >= 0 &&
                view.size() > static_cast<std::size_t>(conversion.precision))
                view = view.substr(0, conversion.precision);
            appendPadded(out, view, conversion);
        }
        return true;
    }
    default:
        // "%n" is refused as the Windows runtime refuses it; unknown types too.
        return false;
    }
}

bool formatInto(std::wstring& out, const wchar_t* format, va_list& args)
{
    // The loop has no step of its own; each branch moves p past what it used.
    for (const wchar_t* p = format; *p;)
    {
        if (*p != L'%')
        {
            const wchar_t* text = p;
            while (*p && *p != L'%')
                ++p;
            out.append(text, static_cast<std::size_t>(p - text));
            continue;
        }
        // Only two adjacent percent signs are handled here; anything between them sends the text
        // to the parser.
        if (p[1] == L'%')
        {
            out += L'%';
            p += 2;
            continue;
        }
        FormatConversion conversion;
        p = parseFormatConversion(p + 1, false, conversion);
        // out may already hold earlier text at this point; formatWide discards it.
        if (!p || !appendConversion(out, conversion, args))
            return false;
    }
    return true;
}
} // namespace

} // namespace win32::detail

namespace win32
{
std::optional<std::wstring> formatWide(const wchar_t* format, va_list args)
{
    if (!format)
        return std::nullopt;
    // snprintf takes its decimal point from the locale in force, so this object has to live until
    // formatting is done.
    detail::ScopedCLocale cLocale;
    std::wstring out;
    // Only a first guess that saves reallocations; the string still grows as needed.
    out.reserve(std::wcslen(format) + 32);
    va_list own;
    // A va_list parameter may have decayed to a pointer where the type is an array, and then it
    // cannot bind to va_list&. The local copy can, and it leaves the caller's list unread.
    va_copy(own, args);
    const bool formatted = detail::formatInto(out, format, own);
    // Comes before the result is tested, so that the copy is ended on both paths.
    va_end(own);
    if (!formatted)
        return std::nullopt;
    return out;
}
} // namespace win32
