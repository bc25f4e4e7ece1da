// What device contexts have drawn, for the window system, its tests and the test
// driver. Every device context draws onto a surface: a window's client area (the
// surface named by the window handle) or a bitmap (named by the bitmap handle).
// A surface keeps the drawing operations that are still visible: an opaque
// operation hides, and so drops, every earlier one that lies wholly inside it.
// Coordinates are the surface's own: a window's client coordinates, a bitmap's pixels.
#pragma once

#include <windef.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gdi
{
enum class DrawKind
{
    Fill,      // a rectangle filled with a brush (FillRect, ExtTextOut with ETO_OPAQUE)
    Frame,     // a one-pixel frame drawn with a brush (FrameRect, DrawFocusRect)
    Rectangle, // a rectangle outlined with the pen and filled with the brush
    Line,      // a line from (left, top) to (right, bottom) drawn with the pen
    Text,      // one line of text; rect is the cell the text occupies
    Image      // a bitmap or an icon
};

// An operation as a drawing call makes it, all but its text.
struct DrawCall
{
    DrawKind kind = DrawKind::Fill;
    RECT rect{};
    COLORREF color = 0;         // brush, pen or text colour
    COLORREF background = 0;    // text drawn in the opaque background mode: its background
    bool opaque = false;        // covers what lies under it
    std::wstring_view fontFace; // kept while the program runs
    LONG fontHeight = 0;        // tmHeight of the font the text was drawn in
    bool underline = false;
    std::uintptr_t image = 0; // the bitmap or icon handle of an image
};

// An operation as a surface shows it.
struct DrawOp : DrawCall
{
    std::wstring text;
};

// A device context drawing onto a surface, clipped to clip (surface coordinates).
// window is what WindowFromDC answers; release it with DeleteDC.
WINGDIAPI HDC createSurfaceDC(std::uintptr_t surface, const RECT& clip, HWND window);
// The window a device context was made for, or null.
WINGDIAPI HWND windowOfDC(HDC dc);

WINGDIAPI std::vector<DrawOp> surfaceDrawing(std::uintptr_t surface);
// Drops everything drawn on the surface (its window or bitmap is gone).
WINGDIAPI void discardSurface(std::uintptr_t surface);
// Moves what is drawn inside area by (dx, dy), dropping what leaves the area.
WINGDIAPI void scrollSurface(std::uintptr_t surface, const RECT& area, int dx, int dy);
// Records an image drawn at rect: an icon (the window system owns icons), a bitmap
// or an image list's image; label says which image it is (kept as the op's text).
WINGDIAPI void drawImage(HDC dc, std::uintptr_t image, const RECT& rect, std::wstring_view label);
} // namespace gdi
