// The wide scanf of the Windows C runtime: "%s" is a wide string and "%S" a
// narrow one, "l" is 32 bits, "I64" is 64 bits, and numbers always use the
// "C" locale.
#include "wcrt.h"

#include "CLocale.h"
#include "FormatConversion.h"
#include "win32/utf8.h"

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

namespace
{
using namespace win32::detail;
using win32::toUtf8;

// The caller picks T to match the object behind the pointer; a wider T would overwrite what lies
// next to it.
template <typename T>
void store(void* target, T value)
{
    *static_cast<T*>(target) = value;
}

// Cuts the widest integer down to the argument's size. Unsigned conversions come here as well,
// because the bits are the same: 4294967295 is stored as the int -1 and reads back unchanged
// through an unsigned pointer.
void storeSigned(void* target, ArgSize size, long long value)
{
    switch (size)
    {
    case ArgSize::Char:
        return store(target, static_cast<signed char>(value));
    case ArgSize::Short:
        return store(target, static_cast<short>(value));
    case ArgSize::LongLong:
        return store(target, value);
    case ArgSize::Pointer:
        return store(target, static_cast<std::ptrdiff_t>(value));
    case ArgSize::Max:
        return store(target, static_cast<std::intmax_t>(value));
    // "l" ends up here with the plain size, as it means 32 bits; storing this platform's own long
    // could write 8 bytes into a 4-byte variable.
    default:
        return store(target, static_cast<int>(value));
    }
}

bool isFloatType(wchar_t type)
{
    return std::wcschr(L"eEfFgGaA", type) != nullptr;
}

// Scans one conversion at text with the C library; returns the characters
// consumed, or -1 when nothing matched.
template <typename T>
int scanOne(const wchar_t* text, const std::wstring& conversion, T* target)
{
    // The trailing "%n" is reached only after the conversion has matched, so consumed keeps its -1
    // on failure. Scanning "12ab" with "lld" gives 2.
    const std::wstring format = L"%" + conversion + L"%n";
    int consumed = -1;
    if (target)
        std::swscanf(text, format.c_str(), target, &consumed);
    else
        std::swscanf(text, format.c_str(), &consumed);
    return consumed;
}

std::wstring widthText(const FormatConversion& conversion)
{
    // Zero stands for no width and yields an empty text, because a written "0" would not be a
    // valid field width.
    return conversion.width > 0 ? std::to_wstring(conversion.width) : std::wstring();
}

// Stores scanned text into the caller's buffer of the given size in
// characters; false (and an empty buffer) when it does not fit.
bool storeText(void* target, unsigned size, const std::wstring& text, bool narrow, bool terminate)
{
    if (narrow)
    {
        const std::string bytes = toUtf8(text);
        // The size is compared with UTF-8 bytes, not wide characters: a single "é" takes two bytes
        // and needs a size of 3 with its null.
        if (bytes.size() + (terminate ? 1 : 0) > size)
        {
            if (size > 0)
                static_cast<char*>(target)[0] = 0;
            return false;
        }
        std::memcpy(target, bytes.data(), bytes.size());
        if (terminate)
            static_cast<char*>(target)[bytes.size()] = 0;
        return true;
    }
    // Strings and sets need room for the null, characters do not: "abc" fits a size of 4 as a
    // string and of 3 as characters.
    if (text.size() + (terminate ? 1 : 0) > size)
    {
        if (size > 0)
            static_cast<wchar_t*>(target)[0] = 0;
        return false;
    }
    std::wmemcpy(static_cast<wchar_t*>(target), text.data(), text.size());
    if (terminate)
        static_cast<wchar_t*>(target)[text.size()] = 0;
    return true;
}

// Scans as swscanf_s does (strings, characters and sets take a buffer size in
// characters after the pointer); returns the number of stored fields, or -1
// when the input ends before the first conversion.
int scanWide(const wchar_t* text, const wchar_t* format, va_list& args)
{
    // Stays alive until the function returns, so every swscanf call below runs while it is in
    // place.
    ScopedCLocale cLocale;
    const wchar_t* in = text;
    int stored = 0;
    // Suppressed fields do not count as stored, so "%*d %d" on "5" gives -1 although the first
    // conversion matched.
    const auto inputEnded = [&] { return stored == 0 ? -1 : stored; };
    for (const wchar_t* p = format; *p;)
    {
        // A run of white space in the format matches any amount in the input, including none, so
        // this step cannot fail.
        if (std::iswspace(*p))
        {
            while (std::iswspace(*p))
                ++p;
            while (std::iswspace(*in))
                ++in;
            continue;
        }
        if (*p != L'%' || p[1] == L'%')
        {
            const wchar_t literal = *p;
            p += literal == L'%' ? 2 : 1;
            // "%%" skips white space in the input before it compares, while an ordinary literal
            // must match at once.
            if (literal == L'%')
                while (std::iswspace(*in))
                    ++in;
            if (!*in)
                return inputEnded();
            if (*in != literal)
                return stored;
            ++in;
            continue;
        }
        FormatConversion conversion;
        p = parseFormatConversion(p + 1, true, conversion);
        if (!p)
            return stored;
        // Handled before the check for the end of the input, since "%n" reads nothing and must
        // still work there. It does not raise the returned count.
        if (conversion.type == L'n')
        {
            if (!conversion.suppressed)
                storeSigned(va_arg(args, void*), conversion.size, in - text);
            continue;
        }
        // These conversions take white space as data, so "%c" on " a" yields the space; the others
        // skip it first.
        const bool keepsSpace =
            conversion.type == L'c' || conversion.type == L'C' || conversion.type == L'[';
        if (!keepsSpace)
            while (std::iswspace(*in))
                ++in;
        // Tested before the pointer is fetched, so no argument is taken for a field that has no
        // input.
        if (!*in)
            return inputEnded();

        // A suppressed conversion has no argument at all. Fetching one for it would shift every
        // later pointer by one place.
        void* target = conversion.suppressed ? nullptr : va_arg(args, void*);
        int consumed = -1;
        const std::wstring width = widthText(conversion);
        if (conversion.type == L'd' || conversion.type == L'i')
        {
            // Read at full width and narrowed afterwards: "300" under "%hhd" becomes 44.
            long long value = 0;
            consumed = scanOne(in, width + L"ll" + conversion.type, &value);
            if (consumed >= 0 && target)
                storeSigned(target, conversion.size, value);
        }
        else if (std::wcschr(L"uoxXp", conversion.type))
        {
            unsigned long long value = 0;
            // Pointers are read as hexadecimal digits, so "1F" gives the address 31.
            const wchar_t type = conversion.type == L'p' ? L'x' : conversion.type;
            consumed = scanOne(in, width + L"ll" + type, &value);
            if (consumed >= 0 && target)
            {
                if (conversion.type == L'p')
                    store(target, reinterpret_cast<void*>(static_cast<std::uintptr_t>(value)));
                else
                    storeSigned(target, conversion.size, static_cast<long long>(value));
            }
        }
        else if (isFloatType(conversion.type))
        {
            // The C library fills its own widest type here; the caller's size decides afterwards
            // between double and float.
            long double value = 0;
            consumed = scanOne(in, width + L"L" + conversion.type, &value);
            if (consumed >= 0 && target)
            {
                // The Windows long double is a double too.
                if (conversion.size == ArgSize::Long || conversion.size == ArgSize::LongDouble)
                    store(target, static_cast<double>(value));
                else
                    store(target, static_cast<float>(value));
            }
        }
        else if (std::wcschr(L"sScC[", conversion.type))
        {
            const bool isChars = conversion.type == L'c' || conversion.type == L'C';
            // The size follows the pointer in the argument list, so it is fetched second, and only
            // when there was a pointer.
            const unsigned size = target ? va_arg(args, unsigned) : 0;
            // One slot for each remaining input character plus a null, so even a field without a
            // width cannot outgrow the buffer.
            std::wstring field(std::wcslen(in) + 1, L'\0');
            // The "l" makes the C library write wide characters; without it, it would write
            // multibyte ones. "%S" is also read wide, and storeText narrows it. Characters without
            // a width mean exactly one.
            const std::wstring glibcConversion =
                isChars ? std::to_wstring(conversion.width > 0 ? conversion.width : 1) + L"lc"
                : conversion.type == L'[' ? width + L"l[" + conversion.scanSet + L"]"
                                          : width + L"ls";
            consumed = scanOne(in, glibcConversion, field.data());
            if (consumed >= 0)
            {
                // Scanned characters get no null from the C library, so their length is the
                // consumed count; strings and sets end at their null.
                field.resize(isChars ? consumed : std::wcslen(field.c_str()));
                // A buffer that is too small ends the whole scan, and the returned count leaves
                // this field out.
                if (target && !storeText(target, size, field, isNarrow(conversion), !isChars))
                    return stored;
            }
        }
        else
        {
            return stored;
        }
        // The input moves on only after a match, and the first mismatch ends the scan with the
        // fields stored so far.
        if (consumed < 0)
            return stored;
        in += consumed;
        if (target)
            ++stored;
    }
    return stored;
}
} // namespace

extern "C" int swscanf_s(const wchar_t* text, const wchar_t* format, ...)
{
    if (!text || !format)
    {
        errno = EINVAL;
        return -1;
    }
    va_list args;
    va_start(args, format);
    const int result = scanWide(text, format, args);
    va_end(args);
    return result;
}
