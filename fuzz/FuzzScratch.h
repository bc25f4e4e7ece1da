// A scratch folder of the fuzzing process, made the platform root, so that each run's files,
// hives and tables are its own; in memory when /dev/shm is there, and removed at exit.
#pragma once

#include <filesystem>
#include <string_view>

namespace qelvane::fuzz
{
// Made on the first call, before any library reads the platform root.
const std::filesystem::path& Scratch();

// Replaces the file with the bytes.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
} // namespace qelvane::fuzz
