#include "temp_platform_root.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace qelvane::test
{
TempPlatformRoot::TempPlatformRoot()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qelvane-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary platform root");
    root_ = pattern;
    if (const char* previous = std::getenv("QELVANE_PLATFORM_ROOT"))
        previous_ = previous;
    setenv("QELVANE_PLATFORM_ROOT", root_.c_str(), 1);
}

TempPlatformRoot::~TempPlatformRoot()
{
    if (previous_)
        setenv("QELVANE_PLATFORM_ROOT", previous_->c_str(), 1);
    else
        unsetenv("QELVANE_PLATFORM_ROOT");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::filesystem::path TempPlatformRoot::dataFolder() const
{
    auto folder = root_ / "ProgramData" / "Vortell" / "Vortell 2026" / "Qelvane";
    std::filesystem::create_directories(folder);
    return folder;
}
} // namespace qelvane::test
