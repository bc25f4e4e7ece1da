// Device contexts: creation, selection and attributes.
#include "DeviceContext.h"
#include "GdiObjects.h"

#include <algorithm>
#include <variant>

namespace
{
gdi::DeviceContext* context(HDC dc)
{
    return gdi::findDeviceContext(dc);
}

// The 1 x 1 bitmap that a new memory device context holds.
HBITMAP defaultBitmap()
{
    // Made on first use and then shared by the memory contexts, which is why SelectObject exempts
    // it from the rule of one context per bitmap.
    static const HBITMAP bitmap =
        static_cast<HBITMAP>(gdi::addObject(gdi::BitmapObject{1, 1, 1, false, {}}));
    return bitmap;
}

// Registers the new object before releasing the old one, so that selecting the same object again
// does not leave it unselected in between. Returns the old handle, as SelectObject must.
template <typename Handle>
HGDIOBJ swapSelection(Handle& slot, HGDIOBJ object)
{
    HGDIOBJ previous = slot;
    gdi::addSelection(object);
    gdi::removeSelection(previous);
    slot = static_cast<Handle>(object);
    return previous;
}
} // namespace

namespace gdi
{
// Makes a context for a window surface. It is not a memory context, so surface() answers with the
// given surface, and SelectObject refuses bitmaps for it.
HDC createSurfaceDC(std::uintptr_t surface, const RECT& clip, HWND window)
{
    DeviceContext made;
    made.windowSurface = surface;
    made.window = window;
    made.state.clip = clip;
    return addDeviceContext(std::move(made));
}

HWND windowOfDC(HDC dc)
{
    const DeviceContext* found = findDeviceContext(dc);
    return found ? found->window : nullptr;
}
} // namespace gdi

extern "C" HWND WindowFromDC(HDC dc)
{
    return gdi::windowOfDC(dc);
}

// The given context is ignored. The clip matches the 1 x 1 default bitmap, so a caller has to
// select a bitmap of its own before larger drawing shows.
extern "C" HDC CreateCompatibleDC(HDC)
{
    gdi::DeviceContext made;
    made.memory = true;
    made.state.bitmap = defaultBitmap();
    made.state.clip = RECT{0, 0, 1, 1};
    return gdi::addDeviceContext(std::move(made));
}

extern "C" BOOL DeleteDC(HDC dc)
{
    if (!context(dc))
        return FALSE;
    gdi::removeDeviceContext(dc);
    return TRUE;
}

extern "C" HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    gdi::DeviceContext* found = context(dc);
    gdi::GdiObject* selected = gdi::findObject(object);
    // Both handles are checked before anything changes, so a null result leaves the selection as
    // it was.
    if (!found || !selected)
        return nullptr;
    gdi::DeviceState& state = found->state;
    if (std::holds_alternative<gdi::FontObject>(*selected))
        return swapSelection(state.font, object);
    if (std::holds_alternative<gdi::BrushObject>(*selected))
        return swapSelection(state.brush, object);
    if (std::holds_alternative<gdi::PenObject>(*selected))
        return swapSelection(state.pen, object);
    // A bitmap goes only into a memory context, and only into one at a time.
    const auto& bitmap = std::get<gdi::BitmapObject>(*selected);
    if (!found->memory)
        return nullptr;
    // Has to come before the next test, which would refuse the bitmap for being selected, though
    // it is selected right here.
    if (object == state.bitmap)
        return object;
    if (object != defaultBitmap() && gdi::isSelected(object))
        return nullptr;
    HGDIOBJ previous = swapSelection(state.bitmap, object);
    // The clip becomes the whole new bitmap; what IntersectClipRect had cut away before no longer
    // counts.
    state.clip = RECT{0, 0, bitmap.width, bitmap.height};
    return previous;
}

extern "C" HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    const gdi::DeviceContext* found = context(dc);
    if (!found)
        return nullptr;
    switch (type)
    {
    case OBJ_FONT:
        return found->state.font;
    case OBJ_BRUSH:
        return found->state.brush;
    case OBJ_PEN:
        return found->state.pen;
    case OBJ_BITMAP:
        return found->state.bitmap;
    default:
        return nullptr;
    }
}

// Returns the depth after the push, so the first save gives 1. RestoreDC takes that number, or a
// negative one counted back from the latest save.
extern "C" int SaveDC(HDC dc)
{
    gdi::DeviceContext* found = context(dc);
    if (!found)
        return 0;
    found->saved.push_back(found->state);
    const gdi::DeviceState& state = found->state;
    // The saved copy holds selections of its own, so its objects still count as selected after
    // others replace them in the context. The bitmap is left out because RestoreDC does not bring
    // it back.
    gdi::addSelection(state.font);
    gdi::addSelection(state.brush);
    gdi::addSelection(state.pen);
    return static_cast<int>(found->saved.size());
}

extern "C" BOOL RestoreDC(HDC dc, int saved)
{
    gdi::DeviceContext* found = context(dc);
    if (!found)
        return FALSE;
    const int depth = static_cast<int>(found->saved.size());
    // With three saved states, -1 means 3, the latest, and -3 means 1. Both 0 and -4 fall outside
    // the range and are refused.
    const int target = saved < 0 ? depth + saved + 1 : saved;
    if (target < 1 || target > depth)
        return FALSE;
    // Unwinds the target level too: with three saved states and target 2, states 3 and 2 are taken
    // off and one remains.
    while (static_cast<int>(found->saved.size()) >= target)
    {
        const gdi::DeviceState& current = found->state;
        // Only the current selections are released. The state copied back takes over those that
        // SaveDC registered for it, so none are added here.
        gdi::removeSelection(current.font);
        gdi::removeSelection(current.brush);
        gdi::removeSelection(current.pen);
        // Copied out first because current refers to the state that the next line overwrites. The
        // bitmap selected now stays selected.
        const HBITMAP bitmap = current.bitmap;
        found->state = found->saved.back();
        found->state.bitmap = bitmap;
        found->saved.pop_back();
    }
    return TRUE;
}

extern "C" COLORREF SetTextColor(HDC dc, COLORREF color)
{
    gdi::DeviceContext* found = context(dc);
    // CLR_INVALID reports a bad handle; it is no ordinary colour that a caller could have set.
    if (!found)
        return CLR_INVALID;
    const COLORREF previous = found->state.textColor;
    found->state.textColor = color;
    return previous;
}

extern "C" COLORREF GetTextColor(HDC dc)
{
    const gdi::DeviceContext* found = context(dc);
    return found ? found->state.textColor : CLR_INVALID;
}

extern "C" COLORREF SetBkColor(HDC dc, COLORREF color)
{
    gdi::DeviceContext* found = context(dc);
    if (!found)
        return CLR_INVALID;
    const COLORREF previous = found->state.backgroundColor;
    found->state.backgroundColor = color;
    return previous;
}

extern "C" COLORREF GetBkColor(HDC dc)
{
    const gdi::DeviceContext* found = context(dc);
    return found ? found->state.backgroundColor : CLR_INVALID;
}

extern "C" int SetBkMode(HDC dc, int mode)
{
    gdi::DeviceContext* found = context(dc);
    // An unknown mode changes nothing. The 0 returned is neither TRANSPARENT nor OPAQUE, so it
    // reads as failure.
    if (!found || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int previous = found->state.backgroundMode;
    found->state.backgroundMode = mode;
    return previous;
}

extern "C" int GetBkMode(HDC dc)
{
    const gdi::DeviceContext* found = context(dc);
    return found ? found->state.backgroundMode : 0;
}

// Only the text mode exists: one logical unit is one pixel.
extern "C" int SetMapMode(HDC dc, int mode)
{
    return context(dc) && mode == MM_TEXT ? MM_TEXT : 0;
}

extern "C" int GetMapMode(HDC dc)
{
    return context(dc) ? MM_TEXT : 0;
}

extern "C" BOOL DPtoLP(HDC dc, LPPOINT points, int count)
{
    const gdi::DeviceContext* found = context(dc);
    if (!found || !points || count < 0)
        return FALSE;
    // The reverse of LPtoDP: with the origin at (10, 20), the device point (15, 25) becomes (5,
    // 5).
    for (int i = 0; i < count; ++i)
    {
        points[i].x -= found->state.viewportOrigin.x;
        points[i].y -= found->state.viewportOrigin.y;
    }
    return TRUE;
}

extern "C" BOOL LPtoDP(HDC dc, LPPOINT points, int count)
{
    const gdi::DeviceContext* found = context(dc);
    if (!found || !points || count < 0)
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = found->toSurface(points[i]);
    return TRUE;
}

// Moves later drawing but not the clip, which is kept in surface coordinates.
extern "C" BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    gdi::DeviceContext* found = context(dc);
    if (!found)
        return FALSE;
    if (previous)
        *previous = found->state.viewportOrigin;
    found->state.viewportOrigin = POINT{x, y};
    return TRUE;
}

extern "C" BOOL GetViewportOrgEx(HDC dc, LPPOINT origin)
{
    const gdi::DeviceContext* found = context(dc);
    if (!found || !origin)
        return FALSE;
    *origin = found->state.viewportOrigin;
    return TRUE;
}

// Describes one fixed screen, whatever the context: 1920 x 1080 at 96 dots per inch and 32 bits
// per pixel. Other questions get 0.
extern "C" int GetDeviceCaps(HDC dc, int index)
{
    if (!context(dc))
        return 0;
    switch (index)
    {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case HORZRES:
        return 1920;
    case VERTRES:
        return 1080;
    case BITSPIXEL:
        return 32;
    default:
        return 0;
    }
}

extern "C" int GetClipBox(HDC dc, LPRECT rect)
{
    const gdi::DeviceContext* found = context(dc);
    if (!found || !rect)
        return ERROR;
    // The clip is stored in surface coordinates, but callers expect logical ones: a left edge of 0
    // with the origin at 10 is reported as -10.
    const RECT& clip = found->state.clip;
    const POINT origin = found->state.viewportOrigin;
    *rect = RECT{clip.left - origin.x, clip.top - origin.y, clip.right - origin.x,
                 clip.bottom - origin.y};
    return clip.left < clip.right && clip.top < clip.bottom ? SIMPLEREGION : NULLREGION;
}

extern "C" int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    gdi::DeviceContext* found = context(dc);
    if (!found)
        return ERROR;
    // The rectangle comes in logical coordinates and is moved to the surface first. The clip can
    // only shrink here.
    const RECT limit = found->toSurface(RECT{left, top, right, bottom});
    RECT& clip = found->state.clip;
    clip.left = std::max(clip.left, limit.left);
    clip.top = std::max(clip.top, limit.top);
    // Keeps right from falling below left when the two do not meet: a clip of 0 to 50 cut with 60
    // to 80 becomes 60 to 60, which is empty and reported as NULLREGION.
    clip.right = std::max(clip.left, std::min(clip.right, limit.right));
    clip.bottom = std::max(clip.top, std::min(clip.bottom, limit.bottom));
    return clip.left < clip.right && clip.top < clip.bottom ? SIMPLEREGION : NULLREGION;
}
