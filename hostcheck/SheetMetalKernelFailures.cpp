/*
 * Reads the kernel's failure count, then its last error, into one value.
 */
#include "KernelFailures.h"

#include <FRKernelError.h>

namespace qelvane::hostcheck
{
KernelFailures SheetMetalKernelFailures()
{
    return {FRGetFailureCount(), FRGetLastError()};
}
} // namespace qelvane::hostcheck
