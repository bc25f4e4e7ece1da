// The kernel's absolute resolution.
#pragma once

#include "KernelApi.h"

inline namespace FR_KERNEL_FAMILY
{
// Lengths (in metres) and unit-vector components closer than this are equal.
inline constexpr double FR_KERN_RESABS = 1e-6;
} // namespace FR_KERNEL_FAMILY
