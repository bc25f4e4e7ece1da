// The objects the dynamic loader holds in memory, as modules.
#pragma once

#include "windef.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32::detail
{
struct LoadedObject
{
    HMODULE module = nullptr; // start address of its first mapped segment
    std::string path;         // canonical file path
    std::wstring fileName;    // the last part of path
    bool isExecutable = false;

    // Whether its file has that name, compared without regard to case as Windows
    // compares module names.
    bool isNamed(std::wstring_view name) const;
};

std::vector<LoadedObject> loadedObjects();
// The library (not the executable) of that file name in memory.
std::optional<LoadedObject> findLoaded(const std::string& fileName);
std::optional<LoadedObject> objectAt(const void* address);
std::optional<LoadedObject> objectOf(HMODULE module);
std::string executablePath();
// The absolute form of a path with links and dot folders resolved as far as it
// exists: the form of LoadedObject::path, so that paths compare as text.
std::string canonicalPath(const std::filesystem::path& path);
} // namespace win32::detail
