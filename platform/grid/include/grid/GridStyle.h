// How a cell looks and what it holds. A style sets only some of its fields; the
// grid lays the standard style, the row's style and the cell's own style over each
// other, the later one winning field by field.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

namespace orvicade
{
// A cell's edges, as indexes of GridCellStyle::borders.
enum GridBorderSide
{
    BorderLeft = 0,
    BorderRight = 1,
    BorderTop = 2,
    BorderBottom = 3
};

struct GridPen
{
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = RGB(0, 0, 0);

    bool operator==(const GridPen&) const = default;
};

// A font by face, size in points and weight.
struct GridFont
{
    std::wstring faceName;
    int pointSize = 0;
    bool bold = false;

    bool operator==(const GridFont&) const = default;
};

// The font a logical font describes, with its height turned into points on a
// screen of the given pixels per inch.
GridFont GridFontFromLogFont(const LOGFONTW& font, int pixelsPerInch);

struct GridCellStyle
{
    // The id under which the cell's control is registered with the grid.
    std::optional<UINT> control;
    std::optional<std::wstring> value;
    std::array<std::optional<GridPen>, 4> borders;
    // DrawText alignment flags: DT_LEFT, DT_CENTER, DT_RIGHT; DT_TOP, DT_VCENTER, DT_BOTTOM.
    std::optional<UINT> horizontalAlignment;
    std::optional<UINT> verticalAlignment;
    std::optional<GridFont> font;
    std::optional<COLORREF> interior;

    // Takes over every field that the other style sets.
    void LayOver(const GridCellStyle& other);
};
} // namespace orvicade
