// A fault at a place in a part file; ReadPartFile adds the file's name.
#pragma once

#include "vortell/JsonPlace.h"

#include <string>

namespace vortell
{
struct PartFileFault
{
    std::string pointer; // empty for the top level
    std::string message;
};

[[noreturn]] inline void FailAt(const JsonPlace& place, std::string message)
{
    throw PartFileFault{place.pointer(), std::move(message)};
}
} // namespace vortell
