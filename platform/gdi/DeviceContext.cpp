#include "DeviceContext.h"

#include "FontMetrics.h"
#include "GdiObjects.h"
#include "Surfaces.h"
#include "gdi/HandleValues.h"

#include <algorithm>
#include <array>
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

// The contexts asked for lately, direct-mapped by handle: every drawing call asks for
// its context. The table's nodes stay where they are until erased, which forgets them
// here.
struct RecentContext
{
    std::uintptr_t key = 0;
    DeviceContext* context = nullptr;
};
std::array<RecentContext, 8> s_recent;

RecentContext& recentSlot(std::uintptr_t key)
{
    return s_recent[key % s_recent.size()];
}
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

bool DeviceContext::visible(const RECT& r) const
{
    return showsThrough(state.clip, r);
}

void DeviceContext::record(DrawOp op) const
{
    if (visible(op.rect) && surface() != 0)
        recordOnSurface(surface(), PlacedOp{std::make_shared<const DrawOp>(std::move(op))},
                        state.clip);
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
    const auto key = reinterpret_cast<std::uintptr_t>(dc);
    RecentContext& recent = recentSlot(key);
    if (recent.context != nullptr && recent.key == key)
        return recent.context;
    auto found = contexts().find(key);
    if (found == contexts().end())
        return nullptr;
    recent = RecentContext{key, &found->second};
    return recent.context;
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
    recentSlot(found->first) = RecentContext{};
    contexts().erase(found);
}

TEXTMETRICW selectedFontMetrics(const DeviceContext& context)
{
    const FontObject* font = findObjectOf<FontObject>(context.state.font);
    return fontMetrics(font ? font->log : LOGFONTW{});
}

void describeSelectedFont(const DeviceContext& context, DrawOp& op, const TEXTMETRICW& metrics)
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
