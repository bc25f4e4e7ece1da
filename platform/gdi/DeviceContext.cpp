/*
 * Keeps the device contexts in a table of handle slots and turns their drawing into recorded
 * operations. A context is added with default font, brush and pen where none is set, is looked up
 * by handle for each use, and is removed at the end. Adding and removing also register and release
 * the selected objects, so the two must stay in step. Drawing code converts logical coordinates
 * with toSurface and then calls record, which passes on what the clip lets through.
 */
#include "DeviceContext.h"

#include "FontMetrics.h"
#include "GdiObjects.h"
#include "HandleSlots.h"
#include "Surfaces.h"

namespace gdi
{
namespace
{
// Made before any code runs, and kept till the last static object has gone.
constinit HandleSlots<DeviceContext> s_contexts(SlotHandleKind::DeviceContext);

HandleSlots<DeviceContext>& contexts()
{
    return s_contexts;
}
} // namespace

std::uintptr_t DeviceContext::surface() const
{
    // A memory context has no surface of its own: the handle of the selected bitmap names it, so
    // selecting another bitmap redirects the drawing.
    return memory ? reinterpret_cast<std::uintptr_t>(state.bitmap) : windowSurface;
}

POINT DeviceContext::toSurface(POINT logical) const
{
    return POINT{logical.x + state.viewportOrigin.x, logical.y + state.viewportOrigin.y};
}

RECT DeviceContext::toSurface(const RECT& logical) const
{
    const POINT topLeft = toSurface(POINT{logical.left, logical.top});
    const POINT bottomRight = toSurface(POINT{logical.right, logical.bottom});
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void DeviceContext::record(const DrawCall& op, std::wstring_view text) const
{
    record(op, text, state.clip);
}

void DeviceContext::record(const DrawCall& op, std::wstring_view text, const RECT& clip) const
{
    // The clip and the operation's rectangle are both in surface coordinates. A surface of 0 means
    // there is nothing to draw on.
    if (showsThrough(clip, op.rect) && surface() != 0)
        recordOnSurface(surface(), op, text, clip);
}

HDC addDeviceContext(DeviceContext context)
{
    if (!context.state.font)
        context.state.font = systemFont();
    if (!context.state.brush)
        context.state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    if (!context.state.pen)
        context.state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    // Copied before the context is moved into the table, because the selections below still need
    // the handles.
    const DeviceState state = context.state;
    const std::uintptr_t value = contexts().add(std::move(context));
    // Selections are registered only after a slot was found, so a failed add leaves none behind.
    if (value == 0)
        return nullptr;
    addSelection(state.font);
    addSelection(state.brush);
    addSelection(state.pen);
    addSelection(state.bitmap);
    return reinterpret_cast<HDC>(value);
}

DeviceContext* findDeviceContext(HDC dc)
{
    return contexts().find(reinterpret_cast<std::uintptr_t>(dc));
}

void removeDeviceContext(HDC dc)
{
    const DeviceContext* found = findDeviceContext(dc);
    if (found == nullptr)
        return;
    // This refers into the slot itself, so the slot is removed last.
    const DeviceState& state = found->state;
    removeSelection(state.font);
    removeSelection(state.brush);
    removeSelection(state.pen);
    removeSelection(state.bitmap);
    contexts().remove(reinterpret_cast<std::uintptr_t>(dc));
}

const TEXTMETRICW& selectedFontMetrics(const DeviceContext& context)
{
    // Stands in when the handle names no living font. Being static, it outlives the reference
    // returned here.
    static const TEXTMETRICW kNoFont = fontMetrics(LOGFONTW{});
    const FontObject* font = findObjectOf<FontObject>(context.state.font);
    return font ? font->metrics : kNoFont;
}

void describeSelectedFont(const DeviceContext& context, DrawCall& op, const TEXTMETRICW& metrics)
{
    const FontObject* font = findObjectOf<FontObject>(context.state.font);
    op.fontFace = font != nullptr ? font->face : std::wstring_view();
    op.fontHeight = metrics.tmHeight;
    op.underline = font != nullptr && font->log.lfUnderline != 0;
}

std::optional<COLORREF> brushColor(HBRUSH brush)
{
    const BrushObject* found = findObjectOf<BrushObject>(brush);
    // No colour means that nothing is to be filled, for a null brush as well as for a handle that
    // is no brush.
    if (!found || found->log.lbStyle == BS_NULL)
        return std::nullopt;
    return found->log.lbColor;
}
} // namespace gdi
