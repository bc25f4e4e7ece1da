// The format of a resource module: a shared library that exports
// QelvaneResources(), which returns its resource tables.
//
// The table starts with its own size, so that readers built against an older
// or newer layout read only the members both know; new kinds of resources are
// added at the end. Every list is sorted by ascending id without duplicates.
#pragma once

#include "../windef.h"

#include <cstddef>
#include <cstdint>

extern "C"
{
    struct QelvaneString
    {
        UINT id;
        const wchar_t* text;
    };

    struct QelvaneResourceTable
    {
        std::uint32_t size; // sizeof(QelvaneResourceTable) of the module's build
        const QelvaneString* strings;
        std::size_t stringCount;
    };

    using QelvaneResourcesFunction = const QelvaneResourceTable* (*)();
}

#define QELVANE_RESOURCES_EXPORT "QelvaneResources"

namespace win32
{
// True when the table is large enough to hold the member ending at end.
inline bool resourceTableHas(const QelvaneResourceTable& table, std::size_t end)
{
    return table.size >= end;
}
} // namespace win32

// Dialog templates, menus, icons, bitmaps and cursors follow the strings in the
// table; FindResourceW, LoadResource and LockResource hand them out (RT_DIALOG,
// RT_MENU, RT_ICON, RT_BITMAP, RT_CURSOR).
extern "C"
{
    // A control of a dialog template. Its position and size are dialog units.
    struct QelvaneDialogItem
    {
        const wchar_t* className; // "Button", "Static", "Edit", "ScrollBar" or a registered class
        const wchar_t* text;      // null for none
        UINT imageId;             // the image a picture control shows (a resource id), or 0
        UINT id;
        DWORD style; // WS_CHILD is implied
        DWORD exStyle;
        short x;
        short y;
        short cx;
        short cy;
    };

    // A dialog template: its client area in dialog units, and its controls in the
    // order of creation (which is the tab order).
    struct QelvaneDialogTemplate
    {
        UINT id;
        DWORD style;
        DWORD exStyle;
        short x;
        short y;
        short cx;
        short cy;
        const wchar_t* caption;   // null for none
        const wchar_t* className; // null for the dialog class
        const wchar_t* fontFace;  // with DS_SETFONT
        WORD pointSize;
        WORD weight;
        BYTE italic;
        const QelvaneDialogItem* items;
        std::size_t itemCount;
    };

    struct QelvaneMenuItem
    {
        UINT flags; // MF_STRING, MF_SEPARATOR or MF_POPUP, with MF_GRAYED, MF_CHECKED...
        UINT id;
        const wchar_t* text;
        const QelvaneMenuItem* children; // the items of a popup
        std::size_t childCount;
    };

    struct QelvaneMenu
    {
        UINT id;
        const QelvaneMenuItem* items;
        std::size_t itemCount;
    };

    // An icon, bitmap or cursor: width x height pixels (0x00BBGGRR), row by row.
    struct QelvaneImage
    {
        UINT id;
        LONG width;
        LONG height;
        const COLORREF* pixels;
        POINT hotspot; // cursors only
    };

    // The whole table: QelvaneResources() returns &table.base, whose size covers
    // what follows.
    struct QelvaneResourceTableEx
    {
        QelvaneResourceTable base;
        const QelvaneDialogTemplate* dialogs;
        std::size_t dialogCount;
        const QelvaneMenu* menus;
        std::size_t menuCount;
        const QelvaneImage* icons;
        std::size_t iconCount;
        const QelvaneImage* bitmaps;
        std::size_t bitmapCount;
        const QelvaneImage* cursors;
        std::size_t cursorCount;
    };
}
