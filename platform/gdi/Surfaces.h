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
// Whether an operation at r (surface coordinates) shows through clip; a line of no width
// or height still covers one pixel.
bool showsThrough(const RECT& clip, const RECT& r);
// Records on surface `to`, moved by `by`, each operation of surface `from` whose rectangle
// meets area and shows through clip, oldest first.
void copyOntoSurface(std::uintptr_t from, const RECT& area, POINT by, std::uintptr_t to,
                     const RECT& clip);
} // namespace gdi
