// Menus and popup menus. A popup menu is answered by the person at the screen:
// the headless stand-in asks its popup-menu handler (see user/Headless.h).
#include "Desktop.h"
#include "Headless.h"

#include <gdi/HandleValues.h>
#include <win32/resources.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <unordered_map>

namespace
{
struct MenuItem
{
    UINT flags = 0; // type and state bits (MF_*)
    UINT_PTR id = 0;
    HMENU submenu = nullptr;
    std::wstring text;
};

struct Menu
{
    bool popup = false;
    std::vector<MenuItem> items;
};

std::unordered_map<std::uintptr_t, Menu>& menus()
{
    static std::unordered_map<std::uintptr_t, Menu> table;
    return table;
}

Menu* findMenu(HMENU handle)
{
    auto found = menus().find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == menus().end())
    {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return &found->second;
}

HMENU newMenu(bool popup)
{
    const HMENU handle = gdi::newHandle<HMENU>();
    menus().emplace(reinterpret_cast<std::uintptr_t>(handle), Menu{popup, {}});
    return handle;
}

constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT;

// The item named by position or by command; a command is also looked for in submenus.
std::optional<std::pair<Menu*, std::size_t>> findItem(HMENU handle, UINT item, UINT flags)
{
    Menu* menu = findMenu(handle);
    if (!menu)
        return std::nullopt;
    if (flags & MF_BYPOSITION)
    {
        if (item >= menu->items.size())
            return std::nullopt;
        return std::make_pair(menu, static_cast<std::size_t>(item));
    }
    for (std::size_t i = 0; i < menu->items.size(); ++i)
    {
        const MenuItem& entry = menu->items[i];
        if (entry.submenu)
        {
            if (auto inner = findItem(entry.submenu, item, flags))
                return inner;
        }
        else if (entry.id == item && !(entry.flags & MF_SEPARATOR))
            return std::make_pair(menu, i);
    }
    return std::nullopt;
}

MenuItem makeItem(UINT flags, UINT_PTR id, LPCWSTR text)
{
    MenuItem item;
    item.flags = flags & ~(MF_BYPOSITION | MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE);
    if (flags & MF_POPUP)
        item.submenu = reinterpret_cast<HMENU>(id);
    else
        item.id = id;
    if (text && !(flags & MF_SEPARATOR))
        item.text = text;
    return item;
}

void fill(HMENU menu, const QelvaneMenuItem* items, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const QelvaneMenuItem& item = items[i];
        if (item.flags & MF_POPUP)
        {
            const HMENU submenu = CreatePopupMenu();
            fill(submenu, item.children, item.childCount);
            AppendMenuW(menu, item.flags, reinterpret_cast<UINT_PTR>(submenu), item.text);
        }
        else
            AppendMenuW(menu, item.flags, item.id, item.text);
    }
}

std::vector<user::headless::MenuItemRecord> describe(const Menu& menu)
{
    std::vector<user::headless::MenuItemRecord> records;
    for (const MenuItem& item : menu.items)
        records.push_back({static_cast<UINT>(item.id), item.text, (item.flags & MF_SEPARATOR) != 0,
                           (item.flags & (MF_GRAYED | MF_DISABLED)) != 0,
                           (item.flags & MF_CHECKED) != 0, item.submenu != nullptr});
    return records;
}
} // namespace

extern "C" HMENU CreateMenu()
{
    return newMenu(false);
}

extern "C" HMENU CreatePopupMenu()
{
    return newMenu(true);
}

extern "C" BOOL IsMenu(HMENU menu)
{
    return menus().count(reinterpret_cast<std::uintptr_t>(menu)) ? TRUE : FALSE;
}

extern "C" BOOL DestroyMenu(HMENU handle)
{
    Menu* menu = findMenu(handle);
    if (!menu)
        return FALSE;
    const std::vector<MenuItem> items = std::move(menu->items);
    menus().erase(reinterpret_cast<std::uintptr_t>(handle));
    for (const MenuItem& item : items)
        if (item.submenu)
            DestroyMenu(item.submenu);
    return TRUE;
}

extern "C" HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name)
{
    HRSRC found = FindResourceW(instance, name, RT_MENU);
    if (!found)
        return nullptr;
    const auto& resource =
        *static_cast<const QelvaneMenu*>(LockResource(LoadResource(instance, found)));
    const HMENU menu = CreateMenu();
    fill(menu, resource.items, resource.itemCount);
    return menu;
}

extern "C" BOOL AppendMenuW(HMENU handle, UINT flags, UINT_PTR id, LPCWSTR text)
{
    Menu* menu = findMenu(handle);
    if (!menu)
        return FALSE;
    menu->items.push_back(makeItem(flags, id, text));
    return TRUE;
}

extern "C" BOOL InsertMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR id, LPCWSTR text)
{
    Menu* menu = findMenu(handle);
    if (!menu)
        return FALSE;
    std::size_t index = menu->items.size();
    if (flags & MF_BYPOSITION)
        index = std::min(static_cast<std::size_t>(position), menu->items.size());
    else if (auto at = findItem(handle, position, flags); at && at->first == menu)
        index = at->second;
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(index),
                       makeItem(flags, id, text));
    return TRUE;
}

extern "C" BOOL RemoveMenu(HMENU handle, UINT position, UINT flags)
{
    auto at = findItem(handle, position, flags);
    if (!at)
        return FALSE;
    at->first->items.erase(at->first->items.begin() + static_cast<std::ptrdiff_t>(at->second));
    return TRUE;
}

extern "C" BOOL DeleteMenu(HMENU handle, UINT position, UINT flags)
{
    auto at = findItem(handle, position, flags);
    if (!at)
        return FALSE;
    const HMENU submenu = at->first->items[at->second].submenu;
    at->first->items.erase(at->first->items.begin() + static_cast<std::ptrdiff_t>(at->second));
    if (submenu)
        DestroyMenu(submenu);
    return TRUE;
}

extern "C" HMENU GetSubMenu(HMENU handle, int position)
{
    Menu* menu = findMenu(handle);
    if (!menu || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return nullptr;
    return menu->items[static_cast<std::size_t>(position)].submenu;
}

extern "C" int GetMenuItemCount(HMENU handle)
{
    Menu* menu = findMenu(handle);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

extern "C" UINT GetMenuItemID(HMENU handle, int position)
{
    Menu* menu = findMenu(handle);
    if (!menu || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return static_cast<UINT>(-1);
    const MenuItem& item = menu->items[static_cast<std::size_t>(position)];
    return item.submenu ? static_cast<UINT>(-1) : static_cast<UINT>(item.id);
}

extern "C" UINT GetMenuState(HMENU handle, UINT id, UINT flags)
{
    auto at = findItem(handle, id, flags);
    if (!at)
        return static_cast<UINT>(-1);
    const MenuItem& item = at->first->items[at->second];
    UINT state = item.flags & (kStateBits | MF_SEPARATOR | MF_POPUP);
    if (item.submenu)
        state |= static_cast<UINT>(GetMenuItemCount(item.submenu)) << 8;
    return state;
}

extern "C" int GetMenuStringW(HMENU handle, UINT id, LPWSTR text, int maxCount, UINT flags)
{
    auto at = findItem(handle, id, flags);
    if (!at)
        return 0;
    const std::wstring& value = at->first->items[at->second].text;
    if (!text || maxCount <= 0)
        return static_cast<int>(value.size());
    const int copied = std::min(static_cast<int>(value.size()), maxCount - 1);
    std::wmemcpy(text, value.c_str(), static_cast<std::size_t>(copied));
    text[copied] = 0;
    return copied;
}

extern "C" BOOL GetMenuItemInfoW(HMENU handle, UINT item, BOOL byPosition, LPMENUITEMINFOW info)
{
    auto at = findItem(handle, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!at || !info)
        return FALSE;
    const MenuItem& entry = at->first->items[at->second];
    if (info->fMask & MIIM_STATE)
        info->fState = entry.flags & kStateBits;
    if (info->fMask & MIIM_ID)
        info->wID = static_cast<UINT>(entry.id);
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = entry.submenu;
    if (info->fMask & MIIM_FTYPE)
        info->fType = entry.flags & MF_SEPARATOR;
    if (info->fMask & MIIM_STRING)
    {
        if (info->dwTypeData && info->cch > 0)
        {
            const std::size_t copied = std::min<std::size_t>(entry.text.size(), info->cch - 1);
            std::wmemcpy(info->dwTypeData, entry.text.c_str(), copied);
            info->dwTypeData[copied] = 0;
        }
        info->cch = static_cast<UINT>(entry.text.size());
    }
    return TRUE;
}

extern "C" BOOL EnableMenuItem(HMENU handle, UINT id, UINT enable)
{
    auto at = findItem(handle, id, enable & MF_BYPOSITION);
    if (!at)
        return -1;
    MenuItem& item = at->first->items[at->second];
    const UINT previous = item.flags & (MF_GRAYED | MF_DISABLED);
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

extern "C" DWORD CheckMenuItem(HMENU handle, UINT id, UINT check)
{
    auto at = findItem(handle, id, check & MF_BYPOSITION);
    if (!at)
        return static_cast<DWORD>(-1);
    MenuItem& item = at->first->items[at->second];
    const DWORD previous = item.flags & MF_CHECKED;
    item.flags = (item.flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

extern "C" BOOL TrackPopupMenuEx(HMENU handle, UINT flags, int x, int y, HWND owner, LPTPMPARAMS)
{
    Menu* menu = findMenu(handle);
    if (!menu || !user::window(owner))
        return FALSE;
    const bool notify = !(flags & TPM_NONOTIFY);
    if (notify)
    {
        SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
        SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle), 0);
    }
    menu = findMenu(handle);
    if (!menu)
        return FALSE;
    const user::headless::PopupMenuRequest request{handle, flags, POINT{x, y}, owner,
                                                   describe(*menu)};
    UINT chosen = user::headless::answerPopupMenu(request);
    // A greyed or missing command cannot be chosen: the menu is dismissed.
    if (chosen)
    {
        auto at = findItem(handle, chosen, MF_BYCOMMAND);
        if (!at || at->first->items[at->second].flags & (MF_GRAYED | MF_DISABLED))
            chosen = 0;
    }
    if (notify && IsWindow(owner))
    {
        SendMessageW(owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(handle), 0);
        SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && IsWindow(owner))
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}

extern "C" BOOL TrackPopupMenu(HMENU handle, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    return TrackPopupMenuEx(handle, flags, x, y, owner, nullptr);
}
