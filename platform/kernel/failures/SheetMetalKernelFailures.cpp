/*
 * Reads the count before the error text, as KernelFailures orders its fields.
 */
#include "KernelFailures.h"

#include <FRKernelError.h>

namespace qelvane::kernel
{
KernelFailures SheetMetalKernelFailures()
{
    return {FRGetFailureCount(), FRGetLastError()};
}
} // namespace qelvane::kernel
