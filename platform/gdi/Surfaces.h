// The drawing operations kept per surface.
#pragma once

#include "gdi/Drawing.h"

#include <string_view>

namespace gdi
{
// Appends an operation drawn under clip (surface coordinates) with its text, which the
// surface copies; an opaque one drops the earlier ones whose shown part it covers.
void recordOnSurface(std::uintptr_t surface, const DrawCall& op, std::wstring_view text,
                     const RECT& clip);
// Whether an operation at r (surface coordinates) shows through clip; a line of no width
// or height still covers one pixel.
bool showsThrough(const RECT& clip, const RECT& r);
// Records on surface `to`, moved by `by`, each operation of surface `from` whose rectangle
// meets area and shows through clip, oldest first.
void copyOntoSurface(std::uintptr_t from, const RECT& area, POINT by, std::uintptr_t to,
                     const RECT& clip);
} // namespace gdi
