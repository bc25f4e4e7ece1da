// Start and release of the kernel. Every start is matched by one release; the kernel is
// usable while more starts than releases have been made.
#pragma once

#include "KernelApi.h"

inline namespace FR_KERNEL_FAMILY
{
FR_KERNEL_API void FRInitialize();
// A release without a matching start changes nothing.
FR_KERNEL_API void FRUnInitialize();
// How many starts are not yet released. For tests of the stand-in only.
FR_KERNEL_API int FRGetInitializeCount();
} // namespace FR_KERNEL_FAMILY
