// How often a recognition kernel family failed in this process, and why it failed last.
// Each family's kernel is read in a file of its own, built with that family's headers.
#pragma once

#include <string>

namespace qelvane::kernel
{
struct KernelFailures
{
    unsigned long count = 0;
    std::string last; // empty before the first failure
};

KernelFailures MachiningKernelFailures();
KernelFailures SheetMetalKernelFailures();
KernelFailures MouldingKernelFailures();
} // namespace qelvane::kernel
