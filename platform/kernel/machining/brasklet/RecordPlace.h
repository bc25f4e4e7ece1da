// Where a value sits in the part file's machining records.
#pragma once

#include <vortell/JsonPlace.h>

#include <string>

using RecordPlace = vortell::JsonPlace;

// Throws FRKernelError: "<place>: <message>".
[[noreturn]] void FailAt(const RecordPlace& place, const std::string& message);
