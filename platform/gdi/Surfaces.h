// The drawing operations kept per surface.
#pragma once

#include "gdi/Drawing.h"

namespace gdi
{
// Appends an operation drawn under clip (surface coordinates); an opaque one drops the
// earlier ones whose shown part it covers.
void recordOnSurface(std::uintptr_t surface, DrawOp op, const RECT& clip);
} // namespace gdi
