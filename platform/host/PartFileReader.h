// Reading a part file (JSON; the format is described in docs/part-file.md)
// into a PartModel, checking it as it goes.
#pragma once

#include "PartModel.h"

#include <filesystem>
#include <stdexcept>

namespace vortell
{
// A part file that cannot be read; the text names the file, the place in it
// (a JSON pointer, or a line and column for a syntax error) and the fault.
class PartFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Throws PartFileError.
PartModel ReadPartFile(const std::filesystem::path& file);
} // namespace vortell
