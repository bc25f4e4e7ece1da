// Where the stand-in registry keeps its roots, so that a message can name the file.
#pragma once

#include "../windef.h"

#include <string>

namespace win32
{
// The hive file of a predefined root (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE,
// HKEY_CLASSES_ROOT); empty for any other key.
WIN32_API std::string registryHiveFile(HKEY root);
} // namespace win32
