#include "Surfaces.h"

#include "gdi/RecentAnswers.h"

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
    PlacedOp placed;
    RECT shown;
    RECT box; // bounds of placed.rect()
};

using Surface = std::vector<KeptOp>;

constexpr std::size_t kFirstRoom = 16;

std::unordered_map<std::uintptr_t, Surface>& surfaces()
{
    static std::unordered_map<std::uintptr_t, Surface> kept;
    return kept;
}

// The surface drawn on last: a paint draws many operations on one surface.
RecentAnswers<Surface, 1> s_last;

Surface& surfaceOf(std::uintptr_t key)
{
    return *s_last.find(key, [](std::uintptr_t made) { return &surfaces()[made]; });
}

Surface* existingSurface(std::uintptr_t key)
{
    return s_last.find(key,
                       [](std::uintptr_t value) -> Surface*
                       {
                           auto found = surfaces().find(value);
                           return found != surfaces().end() ? &found->second : nullptr;
                       });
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
RECT bounds(RECT r)
{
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

RECT PlacedOp::rect() const
{
    RECT r = op->rect;
    shift(r, offset.x, offset.y);
    return r;
}

void recordOnSurface(std::uintptr_t surface, PlacedOp op, const RECT& clip)
{
    if (surface == 0)
        return;
    Surface& ops = surfaceOf(surface);
    const RECT box = bounds(op.rect());
    const RECT shown = intersection(box, clip);
    if (op.op->opaque)
        std::erase_if(ops, [&](const KeptOp& earlier) { return inside(earlier.shown, shown); });
    // A paint draws a few operations at once: room for them from the first.
    if (ops.capacity() == 0)
        ops.reserve(kFirstRoom);
    ops.push_back(KeptOp{std::move(op), shown, box});
}

bool showsThrough(const RECT& clip, const RECT& r)
{
    const LONG left = std::min(r.left, r.right);
    const LONG top = std::min(r.top, r.bottom);
    const LONG right = std::max(std::max(r.left, r.right), left + 1);
    const LONG bottom = std::max(std::max(r.top, r.bottom), top + 1);
    return left < clip.right && clip.left < right && top < clip.bottom && clip.top < bottom;
}

void copyOntoSurface(std::uintptr_t from, const RECT& area, POINT by, std::uintptr_t to,
                     const RECT& clip)
{
    const Surface* found = existingSurface(from);
    if (found == nullptr || to == 0)
        return;
    // Copying a surface onto itself changes what is being read: read a snapshot then.
    Surface snapshot;
    if (from == to)
        snapshot = *found;
    const Surface& source = from == to ? snapshot : *found;
    for (const KeptOp& kept : source)
    {
        const RECT rect = kept.placed.rect();
        if (rect.left >= area.right || rect.right <= area.left || rect.top >= area.bottom ||
            rect.bottom <= area.top)
            continue;
        PlacedOp placed{kept.placed.op, kept.placed.offset};
        placed.offset.x += by.x;
        placed.offset.y += by.y;
        if (showsThrough(clip, placed.rect()))
            recordOnSurface(to, std::move(placed), clip);
    }
}

std::vector<DrawOp> surfaceDrawing(std::uintptr_t surface)
{
    std::vector<DrawOp> drawing;
    if (const Surface* ops = existingSurface(surface))
    {
        drawing.reserve(ops->size());
        for (const KeptOp& kept : *ops)
        {
            drawing.push_back(*kept.placed.op);
            drawing.back().rect = kept.placed.rect();
        }
    }
    return drawing;
}

void discardSurface(std::uintptr_t surface)
{
    s_last.forget(surface);
    surfaces().erase(surface);
}

void scrollSurface(std::uintptr_t surface, const RECT& area, int dx, int dy)
{
    Surface* found = existingSurface(surface);
    if (found == nullptr)
        return;
    // Moved in place: a scroll per chosen row must not copy every operation drawn.
    Surface& ops = *found;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ops.size(); ++i)
    {
        KeptOp& entry = ops[i];
        if (overlaps(entry.box, area))
        {
            entry.placed.offset.x += dx;
            entry.placed.offset.y += dy;
            shift(entry.shown, dx, dy);
            shift(entry.box, dx, dy);
            if (!overlaps(entry.box, area))
                continue;
        }
        if (kept != i)
            ops[kept] = std::move(entry);
        ++kept;
    }
    ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(kept), ops.end());
}
} // namespace gdi
