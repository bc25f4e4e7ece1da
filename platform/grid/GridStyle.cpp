/*
 * Converts a Windows logical font to a grid font and merges one cell style into another, unset
 * fields leaving the target as it was.
 */
#include "grid/GridStyle.h"

#include <cstdlib>

namespace orvicade
{
GridFont GridFontFromLogFont(const LOGFONTW& font, int pixelsPerInch)
{
    GridFont result;
    result.faceName = font.lfFaceName;
    // The height may be negative, so its size counts; -12 at 96 pixels per inch gives 912 / 96, so
    // 9 points.
    if (pixelsPerInch > 0)
        result.pointSize = (std::abs(font.lfHeight) * 72 + pixelsPerInch / 2) / pixelsPerInch;
    result.bold = font.lfWeight >= FW_BOLD;
    return result;
}

void GridCellStyle::LayOver(const GridCellStyle& other)
{
    if (other.control)
        control = other.control;
    if (other.value)
        value = other.value;
    // Sides merge singly: setting only the left border keeps the other three.
    for (std::size_t side = 0; side < borders.size(); ++side)
        if (other.borders[side])
            borders[side] = other.borders[side];
    if (other.horizontalAlignment)
        horizontalAlignment = other.horizontalAlignment;
    if (other.verticalAlignment)
        verticalAlignment = other.verticalAlignment;
    if (other.font)
        font = other.font;
    if (other.interior)
        interior = other.interior;
}
} // namespace orvicade
