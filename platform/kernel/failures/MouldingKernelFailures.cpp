/*
 * Fills KernelFailures by position, the count first and then the error text.
 */
#include "KernelFailures.h"

#include <FRKernelError.h>

namespace qelvane::kernel
{
KernelFailures MouldingKernelFailures()
{
    return {FRGetFailureCount(), FRGetLastError()};
}
} // namespace qelvane::kernel
