// Bitmaps: images made from pixels, and blank surfaces to draw on.
#include "GdiObjects.h"

#include <cstring>

extern "C" HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                                const void* bits)
{
    // A width or height of zero is accepted; a negative size, more than one plane or another depth
    // is refused.
    if (width < 0 || height < 0 || planes != 1 ||
        (bitsPerPixel != 1 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return nullptr;
    gdi::BitmapObject bitmap{width, height, static_cast<WORD>(bitsPerPixel), bits != nullptr, {}};
    if (bits && bitsPerPixel == 32)
    {
        // Pixels are kept for 32 bits alone, one COLORREF each without row padding. For other
        // depths just the fact that bits were given is kept.
        bitmap.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        std::memcpy(bitmap.pixels.data(), bits, bitmap.pixels.size() * sizeof(COLORREF));
    }
    return static_cast<HBITMAP>(gdi::addObject(std::move(bitmap)));
}

// The context is ignored: the result has 32 bits per pixel and no initial image.
extern "C" HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    return CreateBitmap(width, height, 1, 32, nullptr);
}
