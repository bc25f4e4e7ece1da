#include "DeviceContext.h"

#include "FontMetrics.h"
#include "GdiObjects.h"
#include "Surfaces.h"
#include "gdi/HandleValues.h"
#include "gdi/RecentAnswers.h"

#include <algorithm>
#include <unordered_map>

namespace gdi
{
namespace
{
std::unordered_map<std::uintptr_t, DeviceContext>& contexts()
{
    static std::unordered_map<std::uintptr_t, DeviceContext> table;
    return table;
}

RecentAnswers<DeviceContext, 8> s_recent;
} // namespace

std::uintptr_t DeviceContext::surface() const
{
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
    if (showsThrough(clip, op.rect) && surface() != 0)
        recordOnSurface(surface(), op, text, clip);
}

HDC addDeviceContext(DeviceContext context)
{
    const std::uintptr_t value = newHandleValue();
    if (!context.state.font)
        context.state.font = systemFont();
    if (!context.state.brush)
        context.state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    if (!context.state.pen)
        context.state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    addSelection(context.state.font);
    addSelection(context.state.brush);
    addSelection(context.state.pen);
    addSelection(context.state.bitmap);
    contexts().emplace(value, std::move(context));
    return reinterpret_cast<HDC>(value);
}

DeviceContext* findDeviceContext(HDC dc)
{
    return s_recent.find(reinterpret_cast<std::uintptr_t>(dc),
                         [](std::uintptr_t key) -> DeviceContext*
                         {
                             auto found = contexts().find(key);
                             return found != contexts().end() ? &found->second : nullptr;
                         });
}

void removeDeviceContext(HDC dc)
{
    auto found = contexts().find(reinterpret_cast<std::uintptr_t>(dc));
    if (found == contexts().end())
        return;
    const DeviceState& state = found->second.state;
    removeSelection(state.font);
    removeSelection(state.brush);
    removeSelection(state.pen);
    removeSelection(state.bitmap);
    s_recent.forget(found->first);
    contexts().erase(found);
}

TEXTMETRICW selectedFontMetrics(const DeviceContext& context)
{
    const FontObject* font = findObjectOf<FontObject>(context.state.font);
    return fontMetrics(font ? font->log : LOGFONTW{});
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
    if (!found || found->log.lbStyle == BS_NULL)
        return std::nullopt;
    return found->log.lbColor;
}
} // namespace gdi
