/*
 * Gives the data folder below the root, creating missing parents on each call; an existing folder
 * is no error.
 */
#include "temp_platform_root.h"

namespace qelvane::test
{
TempPlatformRoot::TempPlatformRoot() : variable_("QELVANE_PLATFORM_ROOT", folder_.path().string())
{
}

std::filesystem::path TempPlatformRoot::dataFolder() const
{
    auto folder = path() / "ProgramData" / "Vortell" / "Vortell 2026" / "Qelvane";
    std::filesystem::create_directories(folder);
    return folder;
}
} // namespace qelvane::test
