// The objects the dynamic loader holds in memory, as modules.
#pragma once

#include "windef.h"

#include <optional>
#include <string>
#include <vector>

namespace win32::detail
{
struct LoadedObject
{
    HMODULE module = nullptr; // start address of its first mapped segment
    std::string path;         // absolute file path
    bool isExecutable = false;
};

std::vector<LoadedObject> loadedObjects();
std::optional<LoadedObject> objectAt(const void* address);
std::optional<LoadedObject> objectOf(HMODULE module);
std::string executablePath();
} // namespace win32::detail
