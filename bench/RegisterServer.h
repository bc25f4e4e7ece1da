// What an installer runs for a module that registers itself.
#pragma once

#include <filesystem>

namespace qelvane::bench
{
// Loads the module and calls its DllRegisterServer; false when either fails.
bool RegisterServer(const std::filesystem::path& module);
} // namespace qelvane::bench
