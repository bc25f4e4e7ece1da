#include "ParseLeadingNumber.h"

#include <cmath>
#include <cwctype>
#include <string_view>

double ParseLeadingNumber(CString text)
{
    text.Trim();
    const std::wstring_view all(text.GetString(), text.GetLength());
    const std::wstring_view number = all.substr(0, all.find_first_not_of(L".0123456789"));
    if (number.empty())
        return 0.0;
    const std::wstring_view rest = all.substr(number.size());
    if (rest.size() >= 2 && rest[0] == L',' && std::iswdigit(rest[1]))
        return 0.0;
    // Digits beyond what a double holds would read as infinite, which no caller can use.
    const double value = _wtof(CString(number.data(), static_cast<int>(number.size())));
    return std::isfinite(value) ? value : 0.0;
}
