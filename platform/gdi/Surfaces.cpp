#include "Surfaces.h"

#include <algorithm>
#include <unordered_map>

namespace gdi
{
namespace
{
std::unordered_map<std::uintptr_t, std::vector<DrawOp>>& surfaces()
{
    static std::unordered_map<std::uintptr_t, std::vector<DrawOp>> kept;
    return kept;
}

bool inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A line's rectangle holds its two ends, which need not be ordered.
RECT bounds(const DrawOp& op)
{
    RECT r = op.rect;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}
} // namespace

void recordOnSurface(std::uintptr_t surface, DrawOp op)
{
    if (surface == 0)
        return;
    std::vector<DrawOp>& ops = surfaces()[surface];
    if (op.opaque)
        std::erase_if(ops, [&](const DrawOp& earlier) { return inside(bounds(earlier), op.rect); });
    ops.push_back(std::move(op));
}

std::vector<DrawOp> surfaceDrawing(std::uintptr_t surface)
{
    auto found = surfaces().find(surface);
    return found != surfaces().end() ? found->second : std::vector<DrawOp>{};
}

void discardSurface(std::uintptr_t surface)
{
    surfaces().erase(surface);
}

void scrollSurface(std::uintptr_t surface, const RECT& area, int dx, int dy)
{
    auto found = surfaces().find(surface);
    if (found == surfaces().end())
        return;
    std::vector<DrawOp> kept;
    for (DrawOp op : found->second)
    {
        if (overlaps(bounds(op), area))
        {
            op.rect.left += dx;
            op.rect.right += dx;
            op.rect.top += dy;
            op.rect.bottom += dy;
            if (!overlaps(bounds(op), area))
                continue;
        }
        kept.push_back(std::move(op));
    }
    found->second = std::move(kept);
}
} // namespace gdi
