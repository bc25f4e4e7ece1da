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

// The text of the last failure in this process, also of calls that report failure by
// their result instead of throwing; empty before the first. For tests of the stand-in.
BRASKLET_API std::string FRGetLastError();
