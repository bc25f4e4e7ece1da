// Points QELVANE_PLATFORM_ROOT at a fresh temporary folder for the life of the
// object, so that a test's registry hives and ProgramData are its own; the
// previous value comes back afterwards, so roots may nest.
#pragma once

#include "ScopedEnvironmentVariable.h"
#include "TempFolder.h"

#include <filesystem>

namespace qelvane::test
{
class TempPlatformRoot
{
public:
    TempPlatformRoot();

    const std::filesystem::path& path() const { return m_folder.path(); }
    // ProgramData/Vortell/Vortell 2026/Qelvane, created on demand.
    std::filesystem::path dataFolder() const;

private:
    TempFolder m_folder;
    ScopedEnvironmentVariable m_variable;
};
} // namespace qelvane::test
