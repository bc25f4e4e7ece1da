#include "DecimalCommaLocale.h"

#include "ScopedEnvironmentVariable.h"
#include "TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <stdexcept>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace qelvane::test
{
namespace
{
locale_t installedLocale()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (locale_t locale = newlocale(LC_ALL_MASK, name, nullptr))
            return locale;
    return nullptr;
}

// What a shell command printed, on either stream.
std::string outputOf(const std::string& command)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return "cannot run " + command;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);
    return output;
}

// Compiles de_DE in a folder of this process and loads it from there; the
// loaded locale no longer needs the folder.
locale_t compiledLocale()
{
    const TempFolder folder("qelvane-locale");
    // localedef also fails for mere warnings, so only a locale that cannot be loaded counts.
    const std::string output =
        outputOf("localedef -i de_DE -f UTF-8 '" + (folder.path() / "de_DE.UTF-8").string() + "'");

    const ScopedEnvironmentVariable searchPath("LOCPATH", folder.path().string());
#if defined(__SANITIZE_ADDRESS__)
    // The C library keeps the search path of a locale loaded through LOCPATH.
    __lsan::ScopedDisabler ownedByTheCLibrary;
#endif
    const locale_t locale = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
    if (!locale)
        throw std::runtime_error(
            "no locale with a decimal comma is installed, and localedef cannot make de_DE "
            "(scripts/install-deps.sh installs its sources, the Debian package locales): " +
            output);
    return locale;
}

// Made once per process and kept.
locale_t decimalCommaLocale()
{
    static const locale_t locale = []
    {
        locale_t installed = installedLocale();
        return installed ? installed : compiledLocale();
    }();
    return locale;
}
} // namespace

DecimalCommaLocale::DecimalCommaLocale() : m_previous(uselocale(decimalCommaLocale()))
{
    wchar_t probe[16];
    std::swprintf(probe, 16, L"%.1f", 2.5);
    if (std::wcscmp(probe, L"2,5") != 0)
    {
        uselocale(m_previous);
        throw std::runtime_error("the chosen locale does not use a decimal comma");
    }
}

DecimalCommaLocale::~DecimalCommaLocale()
{
    uselocale(m_previous);
}
} // namespace qelvane::test
