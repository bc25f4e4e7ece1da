/*
 * Member order matters: the folder exists before the variable names it, and the variable is
 * restored before the folder goes.
 */
#include "TempPlatformRoot.h"

namespace qelvane::test
{
TempPlatformRoot::TempPlatformRoot() : m_variable("QELVANE_PLATFORM_ROOT", m_folder.path().string())
{
}

std::filesystem::path TempPlatformRoot::dataFolder() const
{
    auto folder = path() / "ProgramData" / "Vortell" / "Vortell 2026" / "Qelvane";
    std::filesystem::create_directories(folder);
    return folder;
}
} // namespace qelvane::test
