// Dialog templates, menus, icons, bitmaps and cursors of resource modules.
#include "ResourceTable.h"
#include "winbase.h"
#include "winerror.h"
#include "winuser.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <span>

namespace
{
// A found resource is the address of its record in the module's table.
template <typename Record>
const Record* findById(std::span<const Record> records, UINT id)
{
    // The binary search needs records in ascending order of id. With ids 10, 20 and 30, a search
    // for 25 stops at 30, and the equality test below turns that into null.
    auto found = std::lower_bound(records.begin(), records.end(), id,
                                  [](const Record& r, UINT wanted) { return r.id < wanted; });
    return found != records.end() && found->id == id ? &*found : nullptr;
}

// Takes an id packed into the pointer or written as decimal text: "#101" gives 101, while "#",
// "#12x" and a plain name fail. id is set only on success.
bool parseId(LPCWSTR name, UINT& id)
{
    // Null has to go first, since IS_INTRESOURCE would accept it as id 0.
    if (!name)
        return false;
    if (IS_INTRESOURCE(name))
    {
        id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
        return true;
    }
    if (name[0] != L'#' || name[1] == 0)
        return false;
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(name + 1, &end, 10);
    // Digits must reach the end of the text and the value must fit 16 bits, so "#70000" is
    // refused.
    if (*end != 0 || value > 0xFFFF)
        return false;
    id = static_cast<UINT>(value);
    return true;
}

const void* lookUp(const QelvaneResourceTableEx& table, ULONG_PTR type, UINT id)
{
    switch (type)
    {
    case 5: // RT_DIALOG
        return findById(std::span(table.dialogs, table.dialogCount), id);
    case 4: // RT_MENU
        return findById(std::span(table.menus, table.menuCount), id);
    case 3: // RT_ICON
        return findById(std::span(table.icons, table.iconCount), id);
    case 2: // RT_BITMAP
        return findById(std::span(table.bitmaps, table.bitmapCount), id);
    case 1: // RT_CURSOR
        return findById(std::span(table.cursors, table.cursorCount), id);
    default:
        return nullptr;
    }
}
} // namespace

extern "C" HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    UINT id = 0;
    // The type has to be an integer; type text such as "#5" is not parsed as a name is.
    if (!IS_INTRESOURCE(type) || !parseId(name, id))
    {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const QelvaneResourceTable* table = win32::resourceTableOf(module);
    // The offset just past cursorCount. A table that ends before it is refused for whatever type
    // is asked, even a dialog.
    constexpr std::size_t end =
        offsetof(QelvaneResourceTableEx, cursorCount) + sizeof(QelvaneResourceTableEx::cursorCount);
    const QelvaneResourceTableEx* extended = table ? win32::extendedTable(*table, end) : nullptr;
    if (!extended)
    {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    const void* found = lookUp(*extended, reinterpret_cast<ULONG_PTR>(type), id);
    if (!found)
    {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    // The handle is the record's own address inside the module, so there is nothing to free.
    // LoadResource and LockResource hand the same address on.
    return reinterpret_cast<HRSRC>(const_cast<void*>(found));
}

extern "C" HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    return reinterpret_cast<HGLOBAL>(resource);
}

extern "C" LPVOID LockResource(HGLOBAL data)
{
    return data;
}
