// The "C" locale, made current for the calling thread while an object of
// ScopedCLocale lives, so that numbers never follow the process locale.
#pragma once

#include <clocale>
#include <locale.h>

namespace win32::detail
{
locale_t cLocale();

class ScopedCLocale
{
public:
    ScopedCLocale() : m_previous(uselocale(cLocale())) {}
    ~ScopedCLocale() { uselocale(m_previous); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_previous;
};
} // namespace win32::detail
