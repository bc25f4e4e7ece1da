// Failures of the kernel: a call made out of order or recognition records that cannot be
// read. The text names the place in the part file and what is wrong.
#pragma once

#include "KernelApi.h"

#include <stdexcept>
#include <string>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API FRKernelError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Counts the failure, keeps its text for FRGetLastError and throws it as FRKernelError.
[[noreturn]] FR_KERNEL_API void FRThrowKernelError(const std::string& text);

// The failures in this process: how many there were, and the text of the last one (empty
// before the first). Diagnostics of the stand-in, read by tests and the host program.
FR_KERNEL_API unsigned long FRGetFailureCount();
FR_KERNEL_API std::string FRGetLastError();
} // namespace FR_KERNEL_FAMILY
