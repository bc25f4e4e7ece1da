// Case-insensitive comparison and number parsing of wide text.
#include "wcrt.h"

#include "CLocale.h"

#include <cwchar>
#include <cwctype>
#include <limits>

namespace
{
// Folding to lower case in the "C" locale, as the Windows runtime does.
int foldedDifference(wchar_t a, wchar_t b)
{
    const auto locale = win32::detail::cLocale();
    return static_cast<int>(towlower_l(static_cast<wint_t>(a), locale)) -
           static_cast<int>(towlower_l(static_cast<wint_t>(b), locale));
}

long long parseInteger(const wchar_t* text)
{
    if (!text)
        return 0;
    return wcstoll_l(text, nullptr, 10, win32::detail::cLocale());
}

template <typename T>
T saturate(long long value)
{
    if (value > std::numeric_limits<T>::max())
        return std::numeric_limits<T>::max();
    if (value < std::numeric_limits<T>::min())
        return std::numeric_limits<T>::min();
    return static_cast<T>(value);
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
            const int difference = foldedDifference(a[i], b[i]);
            if (difference != 0 || a[i] == 0)
                return difference;
        }
        return 0;
    }

    double _wtof(const wchar_t* text)
    {
        if (!text)
            return 0.0;
        return wcstod_l(text, nullptr, win32::detail::cLocale());
    }

    int _wtoi(const wchar_t* text)
    {
        return saturate<int>(parseInteger(text));
    }

    long _wtol(const wchar_t* text)
    {
        // A Windows long is 32 bits wide.
        return saturate<LONG>(parseInteger(text));
    }
}
