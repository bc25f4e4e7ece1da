// Points QELVANE_PLATFORM_ROOT at a fresh temporary folder for the life of the
// object, so that a test's registry hives and ProgramData are its own; the
// previous value comes back afterwards, so roots may nest.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qelvane::test
{
class TempPlatformRoot
{
public:
    TempPlatformRoot();
    ~TempPlatformRoot();
    TempPlatformRoot(const TempPlatformRoot&) = delete;
    TempPlatformRoot& operator=(const TempPlatformRoot&) = delete;

    const std::filesystem::path& path() const { return root_; }
    // ProgramData/Vortell/Vortell 2026/Qelvane, created on demand.
    std::filesystem::path dataFolder() const;

private:
    std::filesystem::path root_;
    std::optional<std::string> previous_;
};
} // namespace qelvane::test
