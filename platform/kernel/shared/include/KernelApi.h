// Marks what the sheet-metal and moulding kernel libraries export. Those two families share
// this modeller and geometry code; each compiles it into its own namespace, named by the
// KernelFamily.h of the family being built or used, so that the families' classes (which
// carry the same names, like those of the machining kernel) never meet in one process. The
// namespace is inline: callers name the classes plainly.
#pragma once

#include <KernelFamily.h>

#define FR_KERNEL_API __attribute__((visibility("default")))
