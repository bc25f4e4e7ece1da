// Makes a locale whose numbers have a decimal comma current for the calling
// thread while the object lives, to show that formatting and parsing ignore
// the locale. When no such locale is installed it is compiled from the locale
// sources of the Debian package "locales"; the constructor throws, saying why,
// when that fails.
#pragma once

#include <locale.h>

namespace qelvane::test
{
class DecimalCommaLocale
{
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

private:
    locale_t m_previous;
};
} // namespace qelvane::test
