#include "Surfaces.h"

#include "gdi/RecentAnswers.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gdi
{
namespace
{
// An operation with the part of it that its clip let through: an opaque operation that
// covers that part hides it, however far the operation's own rectangle reaches. Its rows
// are counted from the surface's origin.
struct KeptOp
{
    DrawCall call; // its text lies in the surface's texts
    std::size_t textStart = 0;
    std::size_t textLength = 0;
    RECT shown{};
};

// The texts of a surface's operations lie in one buffer: a paint draws many short texts,
// and each would otherwise be a string of its own.
struct Surface
{
    std::vector<KeptOp> ops;
    // The surface row of the operations' row 0: a scroll moves it rather than every
    // operation, when the operations let it (see scrollByOrigin).
    LONG origin = 0;
    // How far left and right the operations' shown parts may reach, and whether one may
    // show nothing: an operation dropped leaves them as they were, until a scroll that
    // looks at every operation finds them again.
    LONG reachLeft = std::numeric_limits<LONG>::max();
    LONG reachRight = std::numeric_limits<LONG>::min();
    bool mayShowNothing = false;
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

void shift(RECT& r, LONG dx, LONG dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

RECT shifted(RECT r, LONG dx, LONG dy)
{
    shift(r, dx, dy);
    return r;
}

void shift(KeptOp& kept, LONG dx, LONG dy)
{
    shift(kept.call.rect, dx, dy);
    shift(kept.shown, dx, dy);
}

// Erases the operations that `drop` says, looking at each once, in order; `drop` may move
// the others. Those kept between two erased move down together.
template <class Drop>
void eraseOps(Surface& surface, Drop drop)
{
    std::vector<KeptOp>& ops = surface.ops;
    auto kept = ops.begin(); // where those kept so far end
    auto run = ops.begin();  // the first kept one not moved down yet
    auto keepRun = [&](std::vector<KeptOp>::iterator end)
    { kept = kept == run ? end : std::copy(run, end, kept); };
    for (auto op = ops.begin(); op != ops.end(); ++op)
    {
        if (!drop(*op))
            continue;
        surface.textsShown -= op->textLength;
        keepRun(op);
        run = op + 1;
    }
    keepRun(ops.end());
    ops.erase(kept, ops.end());
}

bool showsNothing(const RECT& shown)
{
    return shown.left >= shown.right || shown.top >= shown.bottom;
}

void noteShown(Surface& surface, const RECT& shown)
{
    surface.reachLeft = std::min(surface.reachLeft, shown.left);
    surface.reachRight = std::max(surface.reachRight, shown.right);
    surface.mayShowNothing = surface.mayShowNothing || showsNothing(shown);
}

// Scrolls any surface: every operation in the area moves.
void scrollEach(Surface& surface, const RECT& area, LONG dx, LONG dy)
{
    const RECT relativeArea = shifted(area, 0, -surface.origin);
    surface.reachLeft = std::numeric_limits<LONG>::max();
    surface.reachRight = std::numeric_limits<LONG>::min();
    surface.mayShowNothing = false;
    eraseOps(surface,
             [&](KeptOp& kept)
             {
                 if (overlaps(bounds(kept.call.rect), relativeArea))
                 {
                     shift(kept, dx, dy);
                     if (!overlaps(bounds(kept.call.rect), relativeArea))
                         return true;
                 }
                 noteShown(surface, kept.shown);
                 return false;
             });
}

// Scrolls up or down by moving the origin, when every operation shows something within
// the area's width: one whose shown part starts inside the area, away from the edge the
// scroll moves it towards, lies in the area before and after, so only those starting
// nearer the edges need more than a look.
bool scrollByOrigin(Surface& surface, const RECT& area, LONG dx, LONG dy)
{
    if (dx != 0 || surface.mayShowNothing || surface.reachLeft < area.left ||
        surface.reachRight > area.right)
        return false;
    const RECT relativeArea = shifted(area, 0, -surface.origin);
    const LONG top = relativeArea.top + std::max<LONG>(-dy, 0);
    const LONG bottom = relativeArea.bottom - std::max<LONG>(dy, 0);
    surface.origin += dy;
    eraseOps(surface,
             [&](KeptOp& kept)
             {
                 if (kept.shown.top >= top && kept.shown.top < bottom)
                     return false;
                 const RECT box = bounds(kept.call.rect);
                 if (overlaps(box, relativeArea))
                     return !overlaps(shifted(box, 0, dy), relativeArea);
                 // It stays where it is on the surface while the origin moves.
                 shift(kept, 0, -dy);
                 return false;
             });
    return true;
}

// Drops the operations whose shown part lies inside cover, which an opaque operation hides.
// Most lie above or below it: their rows are compared first.
void dropCovered(Surface& surface, const RECT& cover)
{
    std::vector<KeptOp>& ops = surface.ops;
    auto covered = [&](const KeptOp& kept)
    {
        const RECT& shown = kept.shown;
        return shown.top >= cover.top && shown.bottom <= cover.bottom && shown.left >= cover.left &&
               shown.right <= cover.right;
    };
    const auto first = std::find_if(ops.begin(), ops.end(), covered);
    if (first == ops.end())
        return;
    auto kept = first;
    for (auto op = first; op != ops.end(); ++op)
    {
        if (covered(*op))
            surface.textsShown -= op->textLength;
        else
            *kept++ = *op;
    }
    ops.erase(kept, ops.end());
}
} // namespace

void recordOnSurface(std::uintptr_t surface, const DrawCall& op, std::wstring_view text,
                     const RECT& clip)
{
    if (surface == 0)
        return;
    Surface& kept = surfaceOf(surface);
    // Only a scrolled window has moved its origin.
    const LONG origin = kept.origin;
    const RECT shown = shifted(intersection(bounds(op.rect), clip), 0, -origin);
    if (op.opaque)
        dropCovered(kept, shown);
    // A paint draws a few operations at once: room for them from the first.
    if (kept.ops.capacity() == 0)
        kept.ops.reserve(kFirstRoom);
    noteShown(kept, shown);
    KeptOp& made = kept.ops.emplace_back();
    made.call = op;
    made.call.rect.top -= origin;
    made.call.rect.bottom -= origin;
    made.shown = shown;
    made.textStart = kept.texts.size();
    made.textLength = text.size();
    if (!text.empty())
    {
        kept.texts.append(text);
        kept.textsShown += text.size();
    }
    dropUnshownTexts(kept);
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
    const RECT read = shifted(area, 0, -source.origin);
    for (const KeptOp& kept : source.ops)
    {
        // A line's ends need not be ordered, and a line along the area's edge is still
        // in it.
        if (!showsThrough(read, kept.call.rect))
            continue;
        DrawCall placed = kept.call;
        shift(placed.rect, by.x, source.origin + by.y);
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
            DrawOp shown{entry.call, std::wstring(kept->textOf(entry))};
            shift(shown.rect, 0, kept->origin);
            drawing.push_back(std::move(shown));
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
    s_spare = Surface{};
    s_spare.ops = std::move(gone.ops);
    s_spare.texts = std::move(gone.texts);
    surfaces().erase(found);
}

void scrollSurface(std::uintptr_t surface, const RECT& area, int dx, int dy)
{
    Surface* found = existingSurface(surface);
    if (found == nullptr)
        return;
    if (!scrollByOrigin(*found, area, dx, dy))
        scrollEach(*found, area, dx, dy);
}
} // namespace gdi
