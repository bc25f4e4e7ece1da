// The state of one device context.
#pragma once

#include "Surfaces.h"

#include <wingdi.h>

#include <optional>
#include <string_view>
#include <vector>

namespace gdi
{
struct DeviceState
{
    HFONT font = nullptr;
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HBITMAP bitmap = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    POINT viewportOrigin{0, 0};
    POINT position{0, 0};
    RECT clip{}; // surface coordinates
};

struct DeviceContext
{
    bool memory = false;
    // Window surfaces are named by the window; memory contexts draw onto the
    // bitmap that is selected into them.
    std::uintptr_t windowSurface = 0;
    HWND window = nullptr;
    DeviceState state;
    std::vector<DeviceState> saved;

    std::uintptr_t surface() const;
    // Surface coordinates of a logical point.
    POINT toSurface(POINT logical) const;
    RECT toSurface(const RECT& logical) const;
    // An operation at rect (surface coordinates) in this context, with its text; nothing
    // when clipped.
    void record(const DrawCall& op, std::wstring_view text = {}) const;
    // The same under clip (surface coordinates) instead of the context's clip.
    void record(const DrawCall& op, std::wstring_view text, const RECT& clip) const;
};

HDC addDeviceContext(DeviceContext context);
DeviceContext* findDeviceContext(HDC dc);
void removeDeviceContext(HDC dc);
// The text metrics of the font selected into a context, valid while that font lives, and
// its description.
const TEXTMETRICW& selectedFontMetrics(const DeviceContext& context);
// Describes the selected font, whose metrics the caller has at hand, in a text op.
void describeSelectedFont(const DeviceContext& context, DrawCall& op, const TEXTMETRICW& metrics);
std::optional<COLORREF> brushColor(HBRUSH brush);
} // namespace gdi
