#include "Surfaces.h"

#include "gdi/RecentAnswers.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gdi
{
namespace
{
// An operation with the part of it that its clip let through: an opaque operation that
// covers that part hides it, however far the operation's own rectangle reaches.
struct KeptOp
{
    DrawCall call; // its text lies in the surface's texts
    std::size_t textStart = 0;
    std::size_t textLength = 0;
    RECT shown{};
    RECT box{}; // bounds of call.rect
};

// The texts of a surface's operations lie in one buffer: a paint draws many short texts,
// and each would otherwise be a string of its own.
struct Surface
{
    std::vector<KeptOp> ops;
    std::wstring texts;
    std::size_t textsShown = 0; // how much of texts the kept operations use

    std::wstring_view textOf(const KeptOp& kept) const
    {
        return std::wstring_view(texts).substr(kept.textStart, kept.textLength);
    }
};

constexpr std::size_t kFirstRoom = 16;

std::unordered_map<std::uintptr_t, Surface>& surfaces()
{
    static std::unordered_map<std::uintptr_t, Surface> kept;
    return kept;
}

// A discarded surface's storage, handed to the next new one: a paint makes and drops a
// bitmap each time.
Surface s_spare;

// The surface drawn on last: a paint draws many operations on one surface.
RecentAnswers<Surface, 1> s_last;

Surface& surfaceOf(std::uintptr_t key)
{
    return *s_last.find(key,
                        [](std::uintptr_t made)
                        {
                            auto [at, added] = surfaces().try_emplace(made);
                            if (added)
                                at->second = std::exchange(s_spare, Surface{});
                            return &at->second;
                        });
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

// Texts of dropped operations stay in the buffer until they are most of it.
void dropUnshownTexts(Surface& surface)
{
    constexpr std::size_t kSlack = 1024;
    if (surface.texts.size() <= 2 * surface.textsShown + kSlack)
        return;
    std::wstring texts;
    texts.reserve(2 * surface.textsShown);
    for (KeptOp& kept : surface.ops)
    {
        const std::wstring_view text = surface.textOf(kept);
        kept.textStart = texts.size();
        texts.append(text);
    }
    surface.texts = std::move(texts);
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

void recordOnSurface(std::uintptr_t surface, const DrawCall& op, std::wstring_view text,
                     const RECT& clip)
{
    if (surface == 0)
        return;
    Surface& kept = surfaceOf(surface);
    const RECT box = bounds(op.rect);
    const RECT shown = intersection(box, clip);
    if (op.opaque)
        std::erase_if(kept.ops,
                      [&](const KeptOp& earlier)
                      {
                          if (!inside(earlier.shown, shown))
                              return false;
                          kept.textsShown -= earlier.textLength;
                          return true;
                      });
    // A paint draws a few operations at once: room for them from the first.
    if (kept.ops.capacity() == 0)
        kept.ops.reserve(kFirstRoom);
    kept.ops.push_back(KeptOp{op, kept.texts.size(), text.size(), shown, box});
    kept.texts.append(text);
    kept.textsShown += text.size();
    dropUnshownTexts(kept);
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
    for (const KeptOp& kept : source.ops)
    {
        if (!overlaps(kept.call.rect, area))
            continue;
        DrawCall placed = kept.call;
        shift(placed.rect, by.x, by.y);
        if (showsThrough(clip, placed.rect))
            recordOnSurface(to, placed, source.textOf(kept), clip);
    }
}

std::vector<DrawOp> surfaceDrawing(std::uintptr_t surface)
{
    std::vector<DrawOp> drawing;
    if (const Surface* kept = existingSurface(surface))
    {
        drawing.reserve(kept->ops.size());
        for (const KeptOp& entry : kept->ops)
        {
            drawing.push_back(DrawOp{entry.call, std::wstring(kept->textOf(entry))});
        }
    }
    return drawing;
}

void discardSurface(std::uintptr_t surface)
{
    s_last.forget(surface);
    const auto found = surfaces().find(surface);
    if (found == surfaces().end())
        return;
    Surface& gone = found->second;
    gone.ops.clear();
    gone.texts.clear();
    gone.textsShown = 0;
    s_spare = std::move(gone);
    surfaces().erase(found);
}

void scrollSurface(std::uintptr_t surface, const RECT& area, int dx, int dy)
{
    Surface* found = existingSurface(surface);
    if (found == nullptr)
        return;
    // Moved in place: a scroll per chosen row must not copy every operation drawn.
    std::vector<KeptOp>& ops = found->ops;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ops.size(); ++i)
    {
        KeptOp& entry = ops[i];
        if (overlaps(entry.box, area))
        {
            shift(entry.call.rect, dx, dy);
            shift(entry.shown, dx, dy);
            shift(entry.box, dx, dy);
            if (!overlaps(entry.box, area))
            {
                found->textsShown -= entry.textLength;
                continue;
            }
        }
        if (kept != i)
            ops[kept] = std::move(entry);
        ++kept;
    }
    ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(kept), ops.end());
}
} // namespace gdi
