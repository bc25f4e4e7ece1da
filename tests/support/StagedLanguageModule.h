// Where the build stages the English language module: stage/Lang/english/velmorra.so under
// the staged installation that ctest names in QELVANE_STAGE_DIR.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace qelvane::test
{
inline std::filesystem::path StagedEnglishModule()
{
    const char* stage = std::getenv("QELVANE_STAGE_DIR");
    if (stage == nullptr)
        throw std::runtime_error("QELVANE_STAGE_DIR names the staged build; ctest sets it");
    return std::filesystem::path(stage) / "Lang" / "english" / "velmorra.so";
}
} // namespace qelvane::test
