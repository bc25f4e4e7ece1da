// Drawing into device contexts: text, lines, rectangles, images and copies.
#include "DeviceContext.h"
#include "FontMetrics.h"
#include "GdiObjects.h"
#include "Surfaces.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace
{
gdi::DeviceContext* context(HDC dc)
{
    return gdi::findDeviceContext(dc);
}

// No colour means that no line is drawn, for a null pen or a handle that is no pen.
std::optional<COLORREF> penColor(HPEN pen)
{
    const gdi::PenObject* found = gdi::findObjectOf<gdi::PenObject>(pen);
    if (!found || found->log.lopnStyle == PS_NULL)
        return std::nullopt;
    return found->log.lopnColor;
}

// Common part of TextOutW and ExtTextOutW. Records the background rectangle first and the text
// second, so that the text lies on top. The callers have checked that text is present when count
// is not 0.
bool textOut(gdi::DeviceContext& dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
             UINT count)
{
    if (options & ETO_OPAQUE && rect)
    {
        // Comes before the test for empty text, so a call with ETO_OPAQUE and no characters still
        // fills the rectangle.
        gdi::DrawCall fill;
        fill.kind = gdi::DrawKind::Fill;
        fill.rect = dc.toSurface(*rect);
        fill.color = dc.state.backgroundColor;
        fill.opaque = true;
        dc.record(fill);
    }
    if (count == 0)
        return true;
    const TEXTMETRICW& metrics = gdi::selectedFontMetrics(dc);
    gdi::DrawCall op;
    op.kind = gdi::DrawKind::Text;
    // The point (x, y) is the top left corner of the text. The box is as wide as the metrics make
    // count characters and one font height tall.
    op.rect = dc.toSurface(
        RECT{x, y, x + gdi::textWidth(metrics, static_cast<int>(count)), y + metrics.tmHeight});
    op.color = dc.state.textColor;
    op.opaque = dc.state.backgroundMode == OPAQUE;
    op.background = dc.state.backgroundColor;
    gdi::describeSelectedFont(dc, op, metrics);
    if (options & ETO_CLIPPED && rect)
    {
        // The narrower clip is put on a copy, so the context keeps its own clip for later drawing.
        gdi::DeviceContext clipped = dc;
        const RECT limit = dc.toSurface(*rect);
        clipped.state.clip.left = std::max(clipped.state.clip.left, limit.left);
        clipped.state.clip.top = std::max(clipped.state.clip.top, limit.top);
        clipped.state.clip.right = std::min(clipped.state.clip.right, limit.right);
        clipped.state.clip.bottom = std::min(clipped.state.clip.bottom, limit.bottom);
        clipped.record(op, std::wstring_view(text, count));
    }
    else
        dc.record(op, std::wstring_view(text, count));
    return true;
}
} // namespace

namespace gdi
{
// Records an image under the caller's identifier, with the label as the operation's text. The
// rectangle is logical and moves with the viewport origin.
void drawImage(HDC dc, std::uintptr_t image, const RECT& rect, std::wstring_view label)
{
    const DeviceContext* found = findDeviceContext(dc);
    if (!found)
        return;
    DrawCall op;
    op.kind = DrawKind::Image;
    op.rect = found->toSurface(rect);
    op.image = image;
    op.opaque = true;
    found->record(op, label);
}
} // namespace gdi

extern "C" BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count)
{
    gdi::DeviceContext* found = context(dc);
    if (!found || count < 0 || (!text && count > 0))
        return FALSE;
    return textOut(*found, x, y, 0, nullptr, text, static_cast<UINT>(count)) ? TRUE : FALSE;
}

extern "C" BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                            UINT count, const INT*)
{
    gdi::DeviceContext* found = context(dc);
    if (!found || (!text && count > 0))
        return FALSE;
    return textOut(*found, x, y, options, rect, text, count) ? TRUE : FALSE;
}

extern "C" BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    gdi::DeviceContext* found = context(dc);
    if (!found)
        return FALSE;
    gdi::DrawCall op;
    op.kind = gdi::DrawKind::Rectangle;
    op.rect = found->toSurface(RECT{left, top, right, bottom});
    const std::optional<COLORREF> fill = gdi::brushColor(found->state.brush);
    // The outline takes the pen's colour, or the brush's when the pen is null. With neither, the
    // colour is 0 and opaque is false, which tells this apart from a black fill.
    op.color = penColor(found->state.pen).value_or(fill.value_or(0));
    op.background = fill.value_or(0);
    op.opaque = fill.has_value();
    found->record(op);
    return TRUE;
}

extern "C" BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
    gdi::DeviceContext* found = context(dc);
    if (!found)
        return FALSE;
    if (previous)
        *previous = found->state.position;
    // The position stays in logical coordinates. LineTo adds the viewport origin when it draws, so
    // a change of origin in between moves the starting point too.
    found->state.position = POINT{x, y};
    return TRUE;
}

extern "C" BOOL LineTo(HDC dc, int x, int y)
{
    gdi::DeviceContext* found = context(dc);
    if (!found)
        return FALSE;
    // A null pen records nothing, but the position below still moves, so the next line starts at
    // the right place.
    if (const std::optional<COLORREF> color = penColor(found->state.pen))
    {
        gdi::DrawCall op;
        op.kind = gdi::DrawKind::Line;
        const POINT from = found->toSurface(found->state.position);
        const POINT to = found->toSurface(POINT{x, y});
        // Holds the start and end points rather than a sorted box: a line drawn to the left has
        // left greater than right.
        op.rect = RECT{from.x, from.y, to.x, to.y};
        op.color = *color;
        found->record(op);
    }
    found->state.position = POINT{x, y};
    return TRUE;
}

// Copies recorded operations from one surface to another, shifted and clipped; the raster
// operation is ignored. Both contexts must exist, and each applies its own viewport origin.
extern "C" BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                       int sourceY, DWORD)
{
    gdi::DeviceContext* to = context(dest);
    const gdi::DeviceContext* from = context(source);
    if (!to || !from)
        return FALSE;
    const RECT area = from->toSurface(RECT{sourceX, sourceY, sourceX + width, sourceY + height});
    const POINT target = to->toSurface(POINT{x, y});
    // The shift from source to target in surface coordinates: an area starting at 5 that goes to
    // 20 moves by 15.
    const int dx = target.x - area.left;
    const int dy = target.y - area.top;
    if (from->memory)
    {
        // A bitmap made from pixels has content that no recorded operation describes, so it is
        // recorded as an image covering the target. Operations drawn onto the bitmap later are
        // copied after it and so lie above it.
        const auto* bitmap = gdi::findObjectOf<gdi::BitmapObject>(from->state.bitmap);
        if (bitmap && bitmap->image)
        {
            gdi::DrawCall image;
            image.kind = gdi::DrawKind::Image;
            image.rect = RECT{target.x, target.y, target.x + width, target.y + height};
            image.image = reinterpret_cast<std::uintptr_t>(from->state.bitmap);
            image.opaque = true;
            to->record(image);
        }
    }
    // Only the area is copied: what the copied operations show ends at its edges.
    RECT clip = to->state.clip;
    // Cuts the target's clip down to the copied area on all four sides. It works on a local copy,
    // so the context's clip is unchanged.
    clip.left = std::max(clip.left, target.x);
    clip.top = std::max(clip.top, target.y);
    clip.right = std::min(clip.right, static_cast<LONG>(target.x + width));
    clip.bottom = std::min(clip.bottom, static_cast<LONG>(target.y + height));
    // The source area picks what is copied, the shift moves it, and the clip bounds what shows at
    // the target.
    gdi::copyOntoSurface(from->surface(), area, POINT{dx, dy}, to->surface(), clip);
    return TRUE;
}
