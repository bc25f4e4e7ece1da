// The sheet-metal kernel (grellac, hurnwick, jolstem): the namespace of its classes (see
// KernelApi.h).
#pragma once

#define FR_KERNEL_FAMILY sheetmetal_kernel
