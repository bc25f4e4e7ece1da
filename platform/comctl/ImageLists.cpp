// Image lists: equal-sized images kept by index.
#include "comctl/ImageLists.h"

#include <gdi/Drawing.h>
#include <gdi/HandleValues.h>
#include <gdi/RecentAnswers.h>
#include <user/Headless.h>

#include <unordered_map>

namespace
{
// Keeps image lists as names instead of pixels. A handle is the key of one process-wide table, and
// an entry holds the common size, the creation flags and the names in index order. The functions
// that read, change or draw a list reach it through find, which asks a one-entry cache before the
// table. Drawing passes a name and a rectangle to gdi::drawImage.
struct ImageList
{
    int cx = 16;
    int cy = 16;
    UINT flags = 0;
    std::vector<std::wstring> images;
};

// Built on first use, so a call made while other statics are still being constructed finds it
// ready.
std::unordered_map<std::uintptr_t, ImageList>& lists()
{
    static std::unordered_map<std::uintptr_t, ImageList> table;
    return table;
}

// The list asked for last: a tree asks for its list's sizes for every row it lays out.
gdi::RecentAnswers<ImageList, 1> s_last;

// Null for an unknown handle. The pointer stays good while other lists are added, because an
// unordered_map does not move its elements, and ends with ImageList_Destroy.
ImageList* find(HIMAGELIST list)
{
    return s_last.find(reinterpret_cast<std::uintptr_t>(list),
                       [](std::uintptr_t key) -> ImageList*
                       {
                           auto found = lists().find(key);
                           return found != lists().end() ? &found->second : nullptr;
                       });
}

// An image without a name still needs an entry, or the indexes of later images would be off.
std::wstring nameOf(HANDLE image)
{
    const std::wstring name = user::headless::imageName(image);
    return name.empty() ? L"image" : name;
}

int add(HIMAGELIST list, HANDLE image)
{
    ImageList* found = find(list);
    if (!found || !image)
        return -1;
    found->images.push_back(nameOf(image));
    return static_cast<int>(found->images.size()) - 1;
}
} // namespace

namespace comctl
{
std::vector<std::wstring> imageListNames(HIMAGELIST list)
{
    const ImageList* found = find(list);
    return found ? found->images : std::vector<std::wstring>{};
}
} // namespace comctl

// The initial and growth counts are ignored, since the vector grows by itself.
extern "C" HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    const auto handle = gdi::newHandle<HIMAGELIST>();
    lists().emplace(reinterpret_cast<std::uintptr_t>(handle), ImageList{cx, cy, flags, {}});
    return handle;
}

extern "C" BOOL ImageList_Destroy(HIMAGELIST list)
{
    const auto key = reinterpret_cast<std::uintptr_t>(list);
    // Forgotten before the erase, as the remembered answer may point at the entry about to go.
    s_last.forget(key);
    return lists().erase(key) ? TRUE : FALSE;
}

extern "C" int ImageList_GetImageCount(HIMAGELIST list)
{
    const ImageList* found = find(list);
    return found ? static_cast<int>(found->images.size()) : 0;
}

extern "C" BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    const ImageList* found = find(list);
    if (!found || !cx || !cy)
        return FALSE;
    *cx = found->cx;
    *cy = found->cy;
    return TRUE;
}

extern "C" int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP)
{
    return add(list, image);
}

extern "C" int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF)
{
    return add(list, image);
}

extern "C" int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon)
{
    ImageList* found = find(list);
    if (!found || !icon)
        return -1;
    // -1 appends instead of replacing and returns the new index.
    if (index == -1)
        return add(list, icon);
    if (index < 0 || index >= static_cast<int>(found->images.size()))
        return -1;
    found->images[static_cast<std::size_t>(index)] = nameOf(icon);
    return index;
}

extern "C" BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    ImageList* found = find(list);
    if (!found)
        return FALSE;
    if (index == -1)
    {
        found->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(found->images.size()))
        return FALSE;
    // Later images move down: removing 1 from 0, 1, 2 leaves the old 2 at index 1.
    found->images.erase(found->images.begin() + index);
    return TRUE;
}

extern "C" BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT)
{
    const ImageList* found = find(list);
    if (!found || index < 0 || index >= static_cast<int>(found->images.size()))
        return FALSE;
    // A 16 by 16 image drawn at 10, 20 fills the rectangle 10, 20, 26, 36.
    gdi::drawImage(dc, reinterpret_cast<std::uintptr_t>(list),
                   RECT{x, y, x + found->cx, y + found->cy},
                   found->images[static_cast<std::size_t>(index)]);
    return TRUE;
}
