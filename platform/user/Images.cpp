// Cursors, icons and bitmaps loaded from resource modules.
#include "Images.h"

#include "user/Headless.h"

#include <gdi/Drawing.h>
#include <gdi/HandleValues.h>
#include <win32/resources.h>

#include <map>
#include <tuple>
#include <unordered_map>

namespace
{
enum class Kind
{
    Icon,
    Cursor,
    Bitmap
};

// Describes one icon or cursor. The defaults are what a system image gets, as it has no resource
// to take a size from. Copies share the same source pixels.
struct IconObject
{
    const QelvaneImage* source = nullptr; // null for the system's own cursors and icons
    LONG width = 32;
    LONG height = 32;
    POINT hotspot{};
    bool cursor = false;
    bool shared = false;
    UINT id = 0;
};

// Icons and cursors share one table under the handle's numeric value; the cursor field tells them
// apart.
std::unordered_map<std::uintptr_t, IconObject>& icons()
{
    static std::unordered_map<std::uintptr_t, IconObject> table;
    return table;
}

// Shared icons and cursors: one handle per module, kind and id.
std::map<std::tuple<HINSTANCE, Kind, UINT>, HICON>& sharedImages()
{
    static std::map<std::tuple<HINSTANCE, Kind, UINT>, HICON> table;
    return table;
}

// Resource ids of loaded bitmaps, kept for imageName. Deleting a bitmap doesn't touch this table,
// so an entry can outlive its bitmap until imageName meets it.
std::unordered_map<std::uintptr_t, UINT>& loadedBitmaps()
{
    static std::unordered_map<std::uintptr_t, UINT> table;
    return table;
}

std::uintptr_t key(HANDLE handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

const QelvaneImage* findImage(HINSTANCE module, LPCWSTR name, LPCWSTR type)
{
    HRSRC found = FindResourceW(module, name, type);
    return found ? static_cast<const QelvaneImage*>(LockResource(LoadResource(module, found)))
                 : nullptr;
}

HICON makeIcon(const IconObject& object)
{
    const HICON handle = gdi::newHandle<HICON>();
    icons().emplace(key(handle), object);
    return handle;
}

HICON loadShared(HINSTANCE module, LPCWSTR name, Kind kind)
{
    if (!IS_INTRESOURCE(name))
    {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    auto& shared = sharedImages();
    // The kind is part of the key, so icon 5 and cursor 5 of one module get different handles.
    const auto cacheKey = std::make_tuple(module, kind, id);
    if (auto found = shared.find(cacheKey); found != shared.end())
        return found->second;
    IconObject made;
    made.cursor = kind == Kind::Cursor;
    made.shared = true;
    made.id = id;
    // A null module means a system image: no resource is searched and any integer id is accepted.
    // With a module, a missing resource returns before the cache is written, so a later call
    // searches again.
    if (module)
    {
        made.source = findImage(module, name, kind == Kind::Cursor ? RT_CURSOR : RT_ICON);
        if (!made.source)
            return nullptr;
        made.width = made.source->width;
        made.height = made.source->height;
        made.hotspot = made.source->hotspot;
    }
    const HICON handle = makeIcon(made);
    shared.emplace(cacheKey, handle);
    return handle;
}

// Unlike icons, bitmaps aren't cached: each successful call makes a new one. A null module is
// refused.
HBITMAP loadBitmap(HINSTANCE module, LPCWSTR name)
{
    if (!module || !IS_INTRESOURCE(name))
    {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const QelvaneImage* image = findImage(module, name, RT_BITMAP);
    if (!image)
        return nullptr;
    const HBITMAP bitmap = CreateBitmap(image->width, image->height, 1, 32, image->pixels);
    // Assignment rather than emplace, so a handle value that is used again takes the new id in
    // place of the old one.
    if (bitmap)
        loadedBitmaps()[key(bitmap)] = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    return bitmap;
}
} // namespace

namespace user
{
// An unknown handle gives 0 by 0, which DrawIconEx takes as failure.
SIZE iconSize(HICON icon)
{
    auto found = icons().find(key(icon));
    return found != icons().end() ? SIZE{found->second.width, found->second.height} : SIZE{0, 0};
}
} // namespace user

namespace user::headless
{
std::wstring imageName(HANDLE image)
{
    if (auto found = icons().find(key(image)); found != icons().end())
        return (found->second.cursor ? L"cursor " : L"icon ") + std::to_wstring(found->second.id);
    if (auto found = loadedBitmaps().find(key(image)); found != loadedBitmaps().end())
    {
        // The bitmap may have been deleted since it was loaded. Its stale entry is dropped here
        // and the name is empty.
        if (GetObjectType(image) != OBJ_BITMAP)
        {
            loadedBitmaps().erase(found);
            return {};
        }
        return L"bitmap " + std::to_wstring(found->second);
    }
    return {};
}
} // namespace user::headless

extern "C" HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    return loadShared(instance, name, Kind::Cursor);
}

extern "C" HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    return loadShared(instance, name, Kind::Icon);
}

extern "C" HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name)
{
    return loadBitmap(instance, name);
}

// The requested size is ignored: the image keeps the size of its resource. Loading from a file
// always fails.
extern "C" HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int, int, UINT flags)
{
    if (flags & LR_LOADFROMFILE)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    switch (type)
    {
    case IMAGE_BITMAP:
        return loadBitmap(instance, name);
    case IMAGE_ICON:
    case IMAGE_CURSOR:
    {
        const HICON shared =
            loadShared(instance, name, type == IMAGE_ICON ? Kind::Icon : Kind::Cursor);
        // Without LR_SHARED the caller gets a copy of its own, which DestroyIcon can really
        // remove, while the cached handle stays as it is.
        return flags & LR_SHARED || !shared ? shared : CopyIcon(shared);
    }
    default:
        return nullptr;
    }
}

extern "C" HICON CopyIcon(HICON icon)
{
    auto found = icons().find(key(icon));
    if (found == icons().end())
    {
        SetLastError(ERROR_INVALID_ICON_HANDLE);
        return nullptr;
    }
    IconObject copy = found->second;
    // A copy still marked shared would never leave the table, since DestroyIcon skips shared
    // entries.
    copy.shared = false;
    return makeIcon(copy);
}

extern "C" BOOL DestroyIcon(HICON icon)
{
    auto found = icons().find(key(icon));
    if (found == icons().end())
    {
        SetLastError(ERROR_INVALID_ICON_HANDLE);
        return FALSE;
    }
    // A shared handle survives and the call still succeeds: sharedImages goes on handing the same
    // handle out, so its entry has to stay.
    if (!found->second.shared)
        icons().erase(found);
    return TRUE;
}

extern "C" BOOL DestroyCursor(HCURSOR cursor)
{
    return DestroyIcon(cursor);
}

// The bitmap handed out is the caller's to delete, as with Windows.
extern "C" BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    auto found = icons().find(key(icon));
    if (found == icons().end() || !info)
        return FALSE;
    const IconObject& object = found->second;
    info->fIcon = object.cursor ? FALSE : TRUE;
    info->xHotspot = static_cast<DWORD>(object.hotspot.x);
    info->yHotspot = static_cast<DWORD>(object.hotspot.y);
    info->hbmMask = nullptr;
    // A system image has no source, so its bitmap is created without initial pixels. No mask is
    // supplied for either kind.
    info->hbmColor = CreateBitmap(object.width, object.height, 1, 32,
                                  object.source ? object.source->pixels : nullptr);
    return TRUE;
}

extern "C" BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH,
                           UINT)
{
    const SIZE size = user::iconSize(icon);
    if (size.cx == 0)
        return FALSE;
    // A zero width or height means the image's own. A 32x32 icon at (10, 20) with width 0 and
    // height 16 is drawn into {10, 20, 42, 36}.
    gdi::drawImage(dc, key(icon),
                   RECT{x, y, x + (width ? width : size.cx), y + (height ? height : size.cy)},
                   user::headless::imageName(icon));
    return TRUE;
}
