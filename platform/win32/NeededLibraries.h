// The libraries a shared object names as its dependencies, read from its file.
#pragma once

#include <string>
#include <vector>

namespace win32::detail
{
// The needed names in the order the object lists them; empty when the file is
// not an ELF object of this machine's class and byte order.
std::vector<std::string> neededLibraries(const std::string& path);
} // namespace win32::detail
