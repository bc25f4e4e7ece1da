// The drawing operations kept per surface.
#pragma once

#include "gdi/Drawing.h"

#include <memory>
#include <vector>

namespace gdi
{
// An operation as a surface shows it: the operation, which copies between surfaces
// share, and how far this surface has moved it from op->rect.
struct PlacedOp
{
    std::shared_ptr<const DrawOp> op;
    POINT offset{0, 0};

    // op->rect where this surface shows it.
    RECT rect() const;
};

// Appends an operation drawn under clip (surface coordinates); an opaque one drops the
// earlier ones whose shown part it covers.
void recordOnSurface(std::uintptr_t surface, PlacedOp op, const RECT& clip);
// The operations kept on a surface, oldest first.
std::vector<PlacedOp> placedDrawing(std::uintptr_t surface);
} // namespace gdi
