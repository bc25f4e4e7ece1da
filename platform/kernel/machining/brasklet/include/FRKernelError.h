// Failures of the machining kernel: a call made out of order or recognition records that
// cannot be read. The text names the place in the part file and what is wrong.
#pragma once

#include "BraskletApi.h"

#include <stdexcept>
#include <string>

class BRASKLET_API FRKernelError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The failures in this process, also of calls that report failure by their result instead
// of throwing: how many there were, and the text of the last one (empty before the first).
// Diagnostics of the stand-in, read by tests and the host program.
BRASKLET_API unsigned long FRGetFailureCount();
BRASKLET_API std::string FRGetLastError();
