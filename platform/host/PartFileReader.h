// Reading a part file (JSON; the format is described in docs/part-file.md)
// into a PartModel, checking it as it goes.
#pragma once

#include "PartModel.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace vortell
{
// A part file that cannot be read; the text names the file, the place in it
// (a JSON pointer, or a line and column for a syntax error) and the fault.
class PartFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads the file with the single-pass reader (PartTextReader.h), or with the full reader
// when that declines it. Throws PartFileError.
PartModel ReadPartFile(const std::filesystem::path& file);

// The full reader, on the text of `file`: it takes every valid part file and names the
// place of every fault. Throws PartFileError.
PartModel ReadPartTree(std::string_view text, const std::filesystem::path& file);
} // namespace vortell
