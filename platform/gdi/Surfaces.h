// The drawing operations kept per surface.
#pragma once

#include "gdi/Drawing.h"

namespace gdi
{
// Appends an operation; an opaque one drops the earlier ones that it covers.
void recordOnSurface(std::uintptr_t surface, DrawOp op);
} // namespace gdi
