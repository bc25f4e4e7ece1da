/*
 * Answers KernelErrorWatch for the moulding family with the failure count and last error.
 */
#include "KernelFailures.h"

#include <FRKernelError.h>

namespace qelvane::hostcheck
{
KernelFailures MouldingKernelFailures()
{
    return {FRGetFailureCount(), FRGetLastError()};
}
} // namespace qelvane::hostcheck
