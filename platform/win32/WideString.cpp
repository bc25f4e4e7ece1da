// Case folding, case-insensitive comparison and number parsing of wide text.
#include "wcrt.h"

#include "CLocale.h"

#include <cerrno>
#include <cwchar>
#include <cwctype>

namespace
{
// Folding to lower case in the "C" locale, as the Windows runtime does.
wchar_t lowerCase(wchar_t c)
{
    // Names and keys are nearly always ASCII, which needs no locale.
    if (c >= 0 && c < 0x80)
        return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), win32::detail::cLocale()));
}
} // namespace

extern "C"
{
    int _wcsicmp(const wchar_t* a, const wchar_t* b)
    {
        return _wcsnicmp(a, b, static_cast<std::size_t>(-1));
    }

    int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            const int difference =
                static_cast<int>(lowerCase(a[i])) - static_cast<int>(lowerCase(b[i]));
            if (difference != 0 || a[i] == 0)
                return difference;
        }
        return 0;
    }

    errno_t _wcslwr_s(wchar_t* text, std::size_t size)
    {
        if (!text || size == 0)
            return errno = EINVAL;
        const std::size_t length = wcsnlen(text, size);
        if (length == size)
        {
            text[0] = 0;
            return errno = EINVAL;
        }
        for (std::size_t i = 0; i < length; ++i)
            text[i] = lowerCase(text[i]);
        return 0;
    }

    double _wtof(const wchar_t* text)
    {
        if (!text)
            return 0.0;
        return wcstod_l(text, nullptr, win32::detail::cLocale());
    }
}
