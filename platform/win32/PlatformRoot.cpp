/*
 * The text form does the work and the path form wraps it; the variable wins over the home folder,
 * and an empty variable counts as unset.
 */
#include "PlatformRoot.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace win32::detail
{
std::filesystem::path platformRoot()
{
    return platformRootText();
}

std::string platformRootText()
{
    if (const char* root = std::getenv("QELVANE_PLATFORM_ROOT"); root && *root)
        return root;
    const char* home = std::getenv("HOME");
    if (!home || !*home)
    {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "/tmp";
    }
    std::string root = home;
    // Homes /a and /a/ give the same root.
    if (root.back() != '/')
        root += '/';
    return root + ".local/share/qelvane-platform";
}
} // namespace win32::detail
