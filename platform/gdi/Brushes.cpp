// Brushes and pens.
#include "GdiObjects.h"

extern "C" HBRUSH CreateSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(gdi::addObject(gdi::BrushObject{LOGBRUSH{BS_SOLID, color, 0}}));
}

extern "C" HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    // Only solid and null brushes exist here; hatched or patterned ones are refused.
    if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL))
        return nullptr;
    return static_cast<HBRUSH>(gdi::addObject(gdi::BrushObject{*brush}));
}

extern "C" HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_NULL)
        return nullptr;
    // A width below 1 is stored as 1, so a pen of width 0 draws one pixel wide.
    return static_cast<HPEN>(gdi::addObject(
        gdi::PenObject{LOGPEN{static_cast<UINT>(style), POINT{width < 1 ? 1 : width, 0}, color}}));
}
