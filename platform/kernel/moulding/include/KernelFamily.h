// The moulding kernel (kavrel, lunbrook, marquell) and the moulding view module nostrade: the
// namespace of their classes (see KernelApi.h).
#pragma once

#define FR_KERNEL_FAMILY moulding_kernel
