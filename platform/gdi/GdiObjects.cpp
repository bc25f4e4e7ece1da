/*
 * Holds fonts, brushes, pens and bitmaps in one handle table and implements the Win32 calls that
 * fetch, describe and delete them. Creation goes through addObject, and each later use resolves
 * the handle again through entryOf, so a deleted object's handle finds nothing. Stock objects live
 * in the same table, made together on the first request and flagged so that deletion leaves them
 * alone. Selection counts share the entry with the object and must be raised and lowered in pairs,
 * since a count above zero blocks deletion.
 */
#include "GdiObjects.h"

#include "FontMetrics.h"
#include "HandleSlots.h"
#include "Surfaces.h"

#include <array>
#include <set>
#include <string>
#include <type_traits>

namespace gdi
{
namespace
{
// What the table stores per handle. selections is a count rather than a flag because one object
// may be selected more than once at a time.
struct Entry
{
    GdiObject object;
    bool stock = false;
    int selections = 0;
};

// Made before any code runs, and kept till the last static object has gone.
constinit HandleSlots<Entry> s_objects(SlotHandleKind::GraphicsObject);

HandleSlots<Entry>& table()
{
    return s_objects;
}

std::uintptr_t key(HGDIOBJ handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

// The pointer stays good while other objects are added, because slots do not move, but not past
// removal of this object.
Entry* entryOf(HGDIOBJ handle)
{
    return table().find(key(handle));
}

// The flag is set after adding, through the new handle; with a full table the handle is null and
// there is nothing to flag.
HGDIOBJ addStock(GdiObject object)
{
    HGDIOBJ handle = addObject(std::move(object));
    if (Entry* added = entryOf(handle))
        added->stock = true;
    return handle;
}

// Does the work of CreateFontIndirectW for a stock font. The log starts zeroed and at most
// LF_FACESIZE - 1 characters are copied, so the name stays terminated for keptFaceName.
FontObject font(LONG height, LONG weight, const wchar_t* face)
{
    FontObject font;
    font.log.lfHeight = height;
    font.log.lfWeight = weight;
    font.log.lfCharSet = DEFAULT_CHARSET;
    for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i)
        font.log.lfFaceName[i] = face[i];
    font.face = keptFaceName(font.log.lfFaceName);
    font.metrics = fontMetrics(font.log);
    return font;
}

BrushObject solidBrush(COLORREF color)
{
    return BrushObject{LOGBRUSH{BS_SOLID, color, 0}};
}

PenObject pen(UINT style, COLORREF color)
{
    return PenObject{LOGPEN{style, POINT{1, 0}, color}};
}

// The stock objects, made on first use, in the order of their indexes.
const std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1>& stockObjects()
{
    // A static local's initialiser runs once, so repeated requests return the same handles.
    // Nothing called inside it may call stockObjects again.
    static const std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> objects = []
    {
        // Indexes not assigned below, such as DEFAULT_PALETTE, stay null.
        std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> made{};
        made[WHITE_BRUSH] = addStock(solidBrush(RGB(255, 255, 255)));
        made[LTGRAY_BRUSH] = addStock(solidBrush(RGB(192, 192, 192)));
        made[GRAY_BRUSH] = addStock(solidBrush(RGB(128, 128, 128)));
        made[DKGRAY_BRUSH] = addStock(solidBrush(RGB(64, 64, 64)));
        made[BLACK_BRUSH] = addStock(solidBrush(RGB(0, 0, 0)));
        made[NULL_BRUSH] = addStock(BrushObject{LOGBRUSH{BS_NULL, 0, 0}});
        made[WHITE_PEN] = addStock(pen(PS_SOLID, RGB(255, 255, 255)));
        made[BLACK_PEN] = addStock(pen(PS_SOLID, RGB(0, 0, 0)));
        made[NULL_PEN] = addStock(pen(PS_NULL, 0));
        made[OEM_FIXED_FONT] = addStock(font(12, FW_NORMAL, L"Terminal"));
        made[ANSI_FIXED_FONT] = addStock(font(12, FW_NORMAL, L"Courier"));
        made[ANSI_VAR_FONT] = addStock(font(12, FW_NORMAL, L"MS Sans Serif"));
        made[SYSTEM_FONT] = addStock(font(16, FW_BOLD, L"System"));
        made[DEVICE_DEFAULT_FONT] = addStock(font(16, FW_BOLD, L"System"));
        made[SYSTEM_FIXED_FONT] = addStock(font(16, FW_NORMAL, L"Fixedsys"));
        made[DEFAULT_GUI_FONT] = addStock(font(-11, FW_NORMAL, L"MS Shell Dlg"));
        return made;
    }();
    return objects;
}
} // namespace

HGDIOBJ addObject(GdiObject object)
{
    return reinterpret_cast<HGDIOBJ>(table().add(Entry{std::move(object)}));
}

GdiObject* findObject(HGDIOBJ handle)
{
    Entry* found = entryOf(handle);
    return found != nullptr ? &found->object : nullptr;
}

bool isStockObject(HGDIOBJ handle)
{
    const Entry* found = entryOf(handle);
    return found != nullptr && found->stock;
}

bool removeObject(HGDIOBJ handle)
{
    const Entry* found = entryOf(handle);
    if (found == nullptr)
        return false;
    // Deleting a stock object reports success yet leaves it in place, so its handle remains usable
    // by everyone sharing it. This test precedes the selection test, so a selected stock object
    // also reports success.
    if (found->stock)
        return true;
    if (found->selections > 0)
        return false;
    table().remove(key(handle));
    // What was drawn on a bitmap goes with it.
    discardSurface(key(handle));
    return true;
}

void addSelection(HGDIOBJ handle)
{
    if (Entry* found = entryOf(handle))
        ++found->selections;
}

void removeSelection(HGDIOBJ handle)
{
    // Stopping at zero matters: a count of -1 would rise only to 0 on the next selection, and the
    // object could then be deleted while in use.
    if (Entry* found = entryOf(handle); found != nullptr && found->selections > 0)
        --found->selections;
}

bool isSelected(HGDIOBJ handle)
{
    const Entry* found = entryOf(handle);
    return found != nullptr && found->selections > 0;
}

HFONT systemFont()
{
    return static_cast<HFONT>(stockObjects()[SYSTEM_FONT]);
}

// The returned view points into the set, so entries must never be erased. Names are compared
// exactly, so spellings that differ in case are kept separately. The transparent comparator lets
// find take the view without building a string.
std::wstring_view keptFaceName(const wchar_t* face)
{
    // A program uses a handful of faces; the set's strings stay where they are.
    static std::set<std::wstring, std::less<>> kept;
    const std::wstring_view name(face);
    auto found = kept.find(name);
    if (found == kept.end())
        found = kept.emplace(name).first;
    return *found;
}
} // namespace gdi

extern "C" HGDIOBJ GetStockObject(int index)
{
    const auto& objects = gdi::stockObjects();
    if (index < 0 || index >= static_cast<int>(objects.size()))
        return nullptr;
    return objects[static_cast<std::size_t>(index)];
}

extern "C" BOOL DeleteObject(HGDIOBJ object)
{
    return gdi::removeObject(object) ? TRUE : FALSE;
}

extern "C" DWORD GetObjectType(HGDIOBJ object)
{
    const gdi::GdiObject* found = gdi::findObject(object);
    if (!found)
        return 0;
    // Indexed by the variant's alternative, so the order must match GdiObject: a PenObject has
    // index 2 and gives OBJ_PEN.
    constexpr DWORD kTypes[] = {OBJ_FONT, OBJ_BRUSH, OBJ_PEN, OBJ_BITMAP};
    return kTypes[found->index()];
}

extern "C" int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    const gdi::GdiObject* found = gdi::findObject(object);
    if (!found)
        return 0;
    // A null buffer asks for the size needed; a buffer that is too small gets nothing written and
    // returns 0. A larger one receives just the structure.
    auto copy = [&](const auto& value) -> int
    {
        const int needed = static_cast<int>(sizeof(value));
        if (!buffer)
            return needed;
        if (size < needed)
            return 0;
        *static_cast<std::remove_cvref_t<decltype(value)>*>(buffer) = value;
        return needed;
    };
    if (const auto* font = std::get_if<gdi::FontObject>(found))
        return copy(font->log);
    if (const auto* brush = std::get_if<gdi::BrushObject>(found))
        return copy(brush->log);
    if (const auto* pen = std::get_if<gdi::PenObject>(found))
        return copy(pen->log);
    // Only a bitmap can be left here. A new alternative in GdiObject needs its own branch above,
    // or std::get throws.
    const auto& bitmap = std::get<gdi::BitmapObject>(*found);
    BITMAP info{};
    info.bmWidth = bitmap.width;
    info.bmHeight = bitmap.height;
    info.bmWidthBytes = bitmap.width * 4;
    info.bmPlanes = 1;
    info.bmBitsPixel = bitmap.bitsPerPixel;
    return copy(info);
}
