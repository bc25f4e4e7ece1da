// The folder that holds everything the stand-in platform keeps:
// $QELVANE_PLATFORM_ROOT, or ~/.local/share/qelvane-platform when unset.
#pragma once

#include <filesystem>
#include <string>

namespace win32::detail
{
// Read anew at every call, so that a change of the variable takes effect.
std::filesystem::path platformRoot();
// The same as text, for callers that name files below it at every call.
std::string platformRootText();
} // namespace win32::detail
