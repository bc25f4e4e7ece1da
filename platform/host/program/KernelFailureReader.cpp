// One recognition kernel family's failures, in a module of its own that the host program loads
// only once that family's kernel is in memory. KERNEL_FAILURES names the family's reader.
#include <KernelFailures.h>

extern "C" __attribute__((visibility("default"))) void
ReadKernelFailures(qelvane::kernel::KernelFailures& failures)
{
    failures = qelvane::kernel::KERNEL_FAILURES();
}
