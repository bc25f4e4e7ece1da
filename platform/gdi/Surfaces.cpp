#include "Surfaces.h"

#include <algorithm>
#include <unordered_map>

namespace gdi
{
namespace
{
// An operation with the part of it that its clip let through: an opaque operation that
// covers that part hides it, however far the operation's own rectangle reaches.
struct KeptOp
{
    DrawOp op;
    RECT shown;
};

std::unordered_map<std::uintptr_t, std::vector<KeptOp>>& surfaces()
{
    static std::unordered_map<std::uintptr_t, std::vector<KeptOp>> kept;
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
RECT intersection(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

void shift(RECT& r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}
} // namespace

void recordOnSurface(std::uintptr_t surface, DrawOp op, const RECT& clip)
{
    if (surface == 0)
        return;
    std::vector<KeptOp>& ops = surfaces()[surface];
    const RECT shown = intersection(bounds(op), clip);
    if (op.opaque)
        std::erase_if(ops, [&](const KeptOp& earlier) { return inside(earlier.shown, shown); });
    ops.push_back(KeptOp{std::move(op), shown});
}

std::vector<DrawOp> surfaceDrawing(std::uintptr_t surface)
{
    std::vector<DrawOp> drawing;
    if (auto found = surfaces().find(surface); found != surfaces().end())
    {
        drawing.reserve(found->second.size());
        for (const KeptOp& kept : found->second)
            drawing.push_back(kept.op);
    }
    return drawing;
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
    // Moved in place: a scroll per chosen row must not copy every text drawn.
    std::vector<KeptOp>& ops = found->second;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ops.size(); ++i)
    {
        KeptOp& entry = ops[i];
        if (overlaps(bounds(entry.op), area))
        {
            shift(entry.op.rect, dx, dy);
            shift(entry.shown, dx, dy);
            if (!overlaps(bounds(entry.op), area))
                continue;
        }
        if (kept != i)
            ops[kept] = std::move(entry);
        ++kept;
    }
    ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(kept), ops.end());
}
} // namespace gdi
