#include "CLocale.h"

#include <stdexcept>

namespace win32::detail
{
locale_t cLocale()
{
    // Made once and kept for the life of the process.
    static const locale_t locale = []
    {
        locale_t made = newlocale(LC_ALL_MASK, "C", nullptr);
        if (!made)
            throw std::runtime_error("cannot create the C locale");
        return made;
    }();
    return locale;
}
} // namespace win32::detail
