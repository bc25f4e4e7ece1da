/*
 * Pairs the FR kernel's failure count with its last error for KernelErrorWatch.
 */
#include "KernelFailures.h"

#include <FRKernelError.h>

namespace qelvane::hostcheck
{
KernelFailures MachiningKernelFailures()
{
    return {FRGetFailureCount(), FRGetLastError()};
}
} // namespace qelvane::hostcheck
