/*
 * Pairs the kernel's failure count with its last error text, in KernelFailures' field order.
 */
#include "KernelFailures.h"

#include <FRKernelError.h>

namespace qelvane::kernel
{
KernelFailures MachiningKernelFailures()
{
    return {FRGetFailureCount(), FRGetLastError()};
}
} // namespace qelvane::kernel
