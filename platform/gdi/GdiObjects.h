// The table of fonts, brushes, pens and bitmaps, by handle.
#pragma once

#include <wingdi.h>

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace gdi
{
struct FontObject
{
    LOGFONTW log{};
    // log.lfFaceName as kept for good: every text drawn names its font's face.
    std::wstring_view face;
    // Its metrics, which follow from log: every text drawn or measured asks for them.
    TEXTMETRICW metrics{};
};

// The one copy of a face name, kept while the program runs.
std::wstring_view keptFaceName(const wchar_t* face);

struct BrushObject
{
    LOGBRUSH log{};
};

struct PenObject
{
    LOGPEN log{};
};

struct BitmapObject
{
    LONG width = 0;
    LONG height = 0;
    WORD bitsPerPixel = 32;
    // A bitmap made from pixels (a resource image) shows as an image wherever it is
    // copied; one made compatible with a device context is a blank drawing surface.
    bool image = false;
    std::vector<COLORREF> pixels;
};

using GdiObject = std::variant<FontObject, BrushObject, PenObject, BitmapObject>;

// Adds an object and returns its new handle.
HGDIOBJ addObject(GdiObject object);
// The object of a handle, or null when the handle names none.
GdiObject* findObject(HGDIOBJ handle);
template <typename T>
T* findObjectOf(HGDIOBJ handle)
{
    GdiObject* object = findObject(handle);
    return object ? std::get_if<T>(object) : nullptr;
}
bool isStockObject(HGDIOBJ handle);
// Removes an object that no device context holds selected; false otherwise.
bool removeObject(HGDIOBJ handle);
// Counts of selections into device contexts, which keep an object from deletion.
void addSelection(HGDIOBJ handle);
void removeSelection(HGDIOBJ handle);
bool isSelected(HGDIOBJ handle);

HFONT systemFont();
} // namespace gdi
