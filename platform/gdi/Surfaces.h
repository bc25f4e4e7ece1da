// The drawing operations kept per surface.
#pragma once

#include "gdi/Drawing.h"

#include <algorithm>
#include <string_view>

namespace gdi
{
// Appends an operation drawn under clip (surface coordinates) with its text, which the
// surface copies; an opaque one drops the earlier ones whose shown part it covers.
void recordOnSurface(std::uintptr_t surface, const DrawCall& op, std::wstring_view text,
                     const RECT& clip);
// Whether an operation at r (surface coordinates) shows through clip; a line of no width
// or height still covers one pixel. Inline: every operation drawn or copied asks.
inline bool showsThrough(const RECT& clip, const RECT& r)
{
    const LONG left = std::min(r.left, r.right);
    const LONG top = std::min(r.top, r.bottom);
    const LONG right = std::max(std::max(r.left, r.right), left + 1);
    const LONG bottom = std::max(std::max(r.top, r.bottom), top + 1);
    return left < clip.right && clip.left < right && top < clip.bottom && clip.top < bottom;
}
// Records on surface `to`, moved by `by`, each operation of surface `from` whose rectangle
// meets area and shows through clip, oldest first.
void copyOntoSurface(std::uintptr_t from, const RECT& area, POINT by, std::uintptr_t to,
                     const RECT& clip);
} // namespace gdi
