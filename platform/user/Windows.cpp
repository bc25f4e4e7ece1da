// Creating and destroying windows, their relations and their data.
#include "Desktop.h"
#include "WindowOps.h"

#include <gdi/Drawing.h>
#include <gdi/HandleValues.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace
{
using user::desktop;
using user::Window;

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
constexpr POINT kDefaultPosition{100, 100};

// Sends WM_PARENTNOTIFY up the chain of parents, as far as no window on the way
// asks not to notify.
void parentNotify(const Window& child, UINT event)
{
    const Window* current = &child;
    while (current->isChild() && !(current->exStyle & WS_EX_NOPARENTNOTIFY))
    {
        // The message names the original child at each level while current climbs: for a button in
        // a panel in a dialog, the panel hears of the button first, then the dialog.
        SendMessageW(current->parent, WM_PARENTNOTIFY, MAKEWPARAM(event, child.id),
                     reinterpret_cast<LPARAM>(child.handle));
        // The parent is looked up after the send, because its handler may have destroyed it.
        current = desktop().find(current->parent);
        if (!current)
            break;
    }
}

// Works from the window's present place in the tree, so it has to run before the parent field
// changes or the window leaves the table.
void unlink(const Window& window)
{
    auto& siblings = desktop().siblingsOf(window);
    std::erase(siblings, window.handle);
}

// Marks the whole subtree before any WM_DESTROY goes out. A handler that then calls DestroyWindow
// on one of these windows is turned away instead of starting a second teardown.
void markDestroying(Window& window)
{
    window.destroying = true;
    for (HWND child : window.children)
        if (Window* found = desktop().find(child))
            markDestroying(*found);
}

void sendDestroy(HWND handle)
{
    // The list is copied before the message, since the handler may change it; each child is then
    // looked up again before its turn. Parents hear WM_DESTROY before their children.
    const std::vector<HWND> children = [&]
    {
        Window* found = desktop().find(handle);
        return found ? found->children : std::vector<HWND>{};
    }();
    SendMessageW(handle, WM_DESTROY, 0, 0);
    for (HWND child : children)
        if (desktop().find(child))
            sendDestroy(child);
}

void sendNcDestroy(HWND handle)
{
    // The shared pointer keeps the Window alive after its handler has run and until the cleanup
    // below is finished.
    auto keep = desktop().share(handle);
    if (!keep)
        return;
    // Children go first, the reverse of sendDestroy. The copy is needed because each call unlinks
    // its child from this very list.
    for (HWND child : std::vector<HWND>(keep->children))
        sendNcDestroy(child);
    SendMessageW(handle, WM_NCDESTROY, 0, 0);
    user::forgetQueuedMessages(handle);
    gdi::discardSurface(reinterpret_cast<std::uintptr_t>(handle));
    // The font goes after WM_NCDESTROY, so the procedure can still use it until then. A font the
    // dialog does not own is left alone.
    if (keep->dialog && keep->dialog->ownsFont)
        DeleteObject(keep->dialog->font);
    unlink(*keep);
    desktop().remove(handle);
}

// Frees a window whose creation failed before WM_CREATE.
void abandon(HWND handle)
{
    auto keep = desktop().share(handle);
    if (!keep)
        return;
    // Set before the message so that a DestroyWindow call from the handler is refused. No
    // WM_DESTROY is sent, as the window never got WM_CREATE.
    keep->destroying = true;
    SendMessageW(handle, WM_NCDESTROY, 0, 0);
    unlink(*keep);
    desktop().remove(handle);
}

// Finds the place of a T in the extra bytes, or fails if any of it would lie outside. With 8 extra
// bytes, a 4-byte LONG fits at index 4 (4 + 4 = 8), but an 8-byte LONG_PTR does not (4 + 8 = 12).
template <typename T>
bool extraSlot(Window& window, int index, T*& slot)
{
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(T) > window.extra.size())
    {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    slot = reinterpret_cast<T*>(window.extra.data() + index);
    return true;
}

template <typename T>
T readExtra(Window& window, int index)
{
    T* slot = nullptr;
    if (!extraSlot(window, index, slot))
        return 0;
    // Copied with memcpy because the index need not be aligned for T.
    T value;
    std::memcpy(&value, slot, sizeof(T));
    return value;
}

// A result of 0 is either the old value or a refused index; the refusal also sets
// ERROR_INVALID_INDEX.
template <typename T>
T writeExtra(Window& window, int index, T value)
{
    T* slot = nullptr;
    if (!extraSlot(window, index, slot))
        return 0;
    T previous;
    std::memcpy(&previous, slot, sizeof(T));
    std::memcpy(slot, &value, sizeof(T));
    return previous;
}

void changeStyle(Window& window, int index, DWORD value)
{
    // The handler of WM_STYLECHANGING may edit styleNew, so the style is stored from this
    // structure and not from value.
    STYLESTRUCT change{index == GWL_STYLE ? window.style : window.exStyle, value};
    const HWND handle = window.handle;
    SendMessageW(handle, WM_STYLECHANGING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&change));
    // The handler may have destroyed the window, so the reference passed in is not used after the
    // send.
    Window* still = desktop().find(handle);
    if (!still)
        return;
    (index == GWL_STYLE ? still->style : still->exStyle) = change.styleNew;
    SendMessageW(handle, WM_STYLECHANGED, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&change));
}
} // namespace

extern "C" HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                                int x, int y, int width, int height, HWND parent, HMENU menu,
                                HINSTANCE instance, LPVOID param)
{
    const auto windowClass = desktop().findClass(className, instance);
    if (!windowClass)
    {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    HWND owner = nullptr;
    if (child && !user::window(parent))
    {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    if (!child && parent)
    {
        if (!user::window(parent))
            return nullptr;
        // An owner is a top-level window: given a button as parent, the new window is owned by the
        // button's root. For the desktop GetAncestor gives null, which leaves the window without
        // an owner.
        owner = GetAncestor(parent, GA_ROOT);
    }
    // A style with neither bit is an overlapped window, which gets a caption even when the caller
    // passed 0.
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CLIPSIBLINGS | WS_CAPTION;
    // A default x decides y as well, whatever y holds; width does the same for height below.
    if (x == CW_USEDEFAULT)
    {
        x = child ? 0 : kDefaultPosition.x;
        y = child ? 0 : kDefaultPosition.y;
    }
    if (width == CW_USEDEFAULT)
    {
        width = child ? 0 : kDefaultWidth;
        height = child ? 0 : kDefaultHeight;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);

    auto made = std::make_shared<Window>();
    made->handle = gdi::newHandle<HWND>();
    made->windowClass = windowClass;
    made->procedure = windowClass->procedure;
    // The window starts hidden and is shown near the end by ShowWindow. The local style keeps
    // WS_VISIBLE for that test and for the CREATESTRUCTW.
    made->style = style & ~WS_VISIBLE;
    made->exStyle = exStyle;
    // For a child the menu argument carries the control id.
    made->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
    made->instance = instance;
    made->parent = child ? parent : nullptr;
    made->owner = owner;
    made->rect = RECT{x, y, x + width, y + height};
    // A placeholder until recalcClient runs after WM_NCCREATE.
    made->client = made->rect;
    // resize fills the bytes with zeros, so a control's state pointer reads as null until it is
    // stored.
    made->extra.resize(static_cast<std::size_t>(windowClass->windowExtra));
    const HWND handle = made->handle;
    Window& window = desktop().add(made);
    auto& siblings = desktop().siblingsOf(window);
    // The list holds the top of the z-order first: a new child goes below its siblings, a new
    // top-level window above the others.
    if (child)
        siblings.push_back(handle);
    else
        siblings.insert(siblings.begin(), handle);

    // CREATESTRUCTW declares height before width and y before x, hence this order.
    CREATESTRUCTW create{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    CBT_CREATEWNDW cbt{&create, HWND_TOP};
    // A non-zero answer from the hook vetoes the window before it has received any creation
    // message.
    if (user::callHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(handle),
                        reinterpret_cast<LPARAM>(&cbt)) != 0)
    {
        abandon(handle);
        return nullptr;
    }
    if (!child || (style & WS_THICKFRAME))
    {
        MINMAXINFO limits{};
        limits.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // The largest size defaults to twice the screen, 3840 by 2160. A requested width of 5000
        // becomes 3840 unless the handler of WM_GETMINMAXINFO changes the limits.
        limits.ptMaxTrackSize = POINT{limits.ptMaxSize.x * 2, limits.ptMaxSize.y * 2};
        SendMessageW(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        if (Window* sized = desktop().find(handle))
        {
            const LONG w =
                std::clamp<LONG>(width, limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x);
            const LONG h =
                std::clamp<LONG>(height, limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y);
            sized->rect.right = sized->rect.left + w;
            sized->rect.bottom = sized->rect.top + h;
            // The creation messages below have to report the clamped size, not the requested one.
            create.cx = w;
            create.cy = h;
        }
    }
    if (!SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)))
    {
        abandon(handle);
        return nullptr;
    }
    // The client area is worked out before WM_CREATE, so that the handler can lay out children in
    // it.
    if (Window* found = desktop().find(handle))
        user::recalcClient(*found);
    if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1)
    {
        // The window has handled WM_CREATE by now, so it takes the full teardown with WM_DESTROY
        // instead of abandon.
        DestroyWindow(handle);
        return nullptr;
    }
    Window* created = desktop().find(handle);
    if (!created)
        return nullptr;
    // Copied because the WM_SIZE handler may move or destroy the window. WM_SIZE and WM_MOVE then
    // describe the same rectangle.
    const RECT client = created->client;
    SendMessageW(handle, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(client.right - client.left, client.bottom - client.top));
    SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
    if (style & WS_VISIBLE && desktop().find(handle))
        ShowWindow(handle, SW_SHOW);
    if (Window* shown = desktop().find(handle))
        parentNotify(*shown, WM_CREATE);
    // Handlers of the messages above may have destroyed the window, in which case the caller gets
    // null and not a dead handle.
    return desktop().find(handle) ? handle : nullptr;
}

extern "C" BOOL DestroyWindow(HWND handle)
{
    // Holds the Window through the handlers below, even when one of them removes it from the
    // table.
    auto keep = desktop().share(handle);
    if (!keep || keep->destroying || handle == desktop().desktopWindow())
    {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    parentNotify(*keep, WM_DESTROY);
    if (keep->visibleStyle() && !keep->destroying)
        SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The notification or the hiding may have led a handler to destroy this window already; that
    // nested call has done the work, so this one reports success.
    if (keep->destroying)
        return TRUE;
    // Owned windows go before their owner. The loop runs over a copy because the calls shrink the
    // list, and looks up each handle because an earlier one may have taken others with it.
    for (HWND owned : std::vector<HWND>(desktop().topLevel()))
        if (Window* found = desktop().find(owned); found && found->owner == handle)
            DestroyWindow(owned);
    // Focus, activation and capture move away while the window is still in the table and not yet
    // marked.
    user::leaveWindow(*keep);
    markDestroying(*keep);
    // For a dialog with one button the order is: WM_DESTROY to the dialog, then the button, then
    // WM_NCDESTROY to the button, then the dialog.
    sendDestroy(handle);
    sendNcDestroy(handle);
    return TRUE;
}

extern "C" BOOL IsWindow(HWND handle)
{
    return handle && desktop().find(handle) ? TRUE : FALSE;
}

extern "C" BOOL IsChild(HWND parent, HWND handle)
{
    return parent && handle != parent && user::isAncestor(parent, handle) ? TRUE : FALSE;
}

extern "C" HWND GetParent(HWND handle)
{
    const Window* found = user::window(handle);
    if (!found)
        return nullptr;
    // WS_CHILD is tested first, so it wins if both bits are set. An overlapped window gives null
    // even when it has an owner.
    if (found->style & WS_CHILD)
        return found->parent;
    return found->style & WS_POPUP ? found->owner : nullptr;
}

extern "C" HWND SetParent(HWND childHandle, HWND newParent)
{
    Window* child = user::window(childHandle);
    // A window may not move under itself or one of its own descendants, which would make the tree
    // a loop. A null newParent makes it top-level.
    if (!child || (newParent && !user::window(newParent)) ||
        (newParent && (newParent == childHandle || user::isAncestor(childHandle, newParent))))
        return nullptr;
    // The desktop stands for a missing parent here, so that a null result means failure.
    const HWND previous = child->parent ? child->parent : desktop().desktopWindow();
    const bool wasVisible = user::isVisible(*child);
    // Must come before the move, because rect is still in the old parent's coordinates.
    if (wasVisible)
        user::exposeInParent(*child, child->rect);
    unlink(*child);
    // The desktop is stored as null, the form that top-level windows have throughout. The style
    // bits and the numbers in rect stay as they are.
    child->parent = newParent == desktop().desktopWindow() ? nullptr : newParent;
    auto& siblings = desktop().siblingsOf(*child);
    siblings.insert(siblings.begin(), childHandle);
    // Visibility is asked again, since it can differ under the new parent.
    if (user::isVisible(*child))
        user::invalidate(*child, nullptr, true, RDW_ALLCHILDREN);
    return previous;
}

extern "C" HWND GetAncestor(HWND handle, UINT flags)
{
    Window* found = user::window(handle);
    if (!found || handle == desktop().desktopWindow())
        return nullptr;
    switch (flags)
    {
    case GA_PARENT:
        return found->parent ? found->parent : desktop().desktopWindow();
    case GA_ROOT:
    case GA_ROOTOWNER:
    {
        // Parents are followed to the top, and owners after that for GA_ROOTOWNER. For a button in
        // a dialog owned by a main window, GA_ROOT gives the dialog and GA_ROOTOWNER the main
        // window.
        while (found->parent)
            found = desktop().find(found->parent);
        if (flags == GA_ROOTOWNER)
            while (found->owner && desktop().find(found->owner))
                found = desktop().find(found->owner);
        return found->handle;
    }
    default:
        return nullptr;
    }
}

extern "C" HWND GetWindow(HWND handle, UINT command)
{
    Window* found = user::window(handle);
    if (!found)
        return nullptr;
    if (command == GW_CHILD)
    {
        // Top-level windows have a null parent and are listed by the desktop, not in a children
        // vector.
        const auto& children =
            handle == desktop().desktopWindow() ? desktop().topLevel() : found->children;
        return children.empty() ? nullptr : children.front();
    }
    if (command == GW_OWNER)
        return found->owner;
    const auto& siblings = desktop().siblingsOf(*found);
    auto at = std::find(siblings.begin(), siblings.end(), handle);
    switch (command)
    {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    // Next means lower in the z-order. Among siblings A, B, C, from the top, B has C as next and A
    // as previous; C has no next.
    case GW_HWNDNEXT:
        return at != siblings.end() && at + 1 != siblings.end() ? *(at + 1) : nullptr;
    case GW_HWNDPREV:
        return at != siblings.begin() && at != siblings.end() ? *(at - 1) : nullptr;
    default:
        return nullptr;
    }
}

extern "C" HWND GetTopWindow(HWND handle)
{
    return GetWindow(handle ? handle : desktop().desktopWindow(), GW_CHILD);
}

extern "C" HWND GetDesktopWindow()
{
    return desktop().desktopWindow();
}

namespace
{
// Visits each child before its own descendants. False means that the callback asked to stop, and
// it ends the walk at all levels; a parent that has gone counts as finished.
bool enumerate(HWND parent, WNDENUMPROC function, LPARAM param)
{
    const Window* found = desktop().find(parent);
    if (!found)
        return true;
    // A copy, since the callback may create or destroy windows; those gone by their turn are
    // skipped.
    for (HWND child : std::vector<HWND>(found->children))
    {
        if (!desktop().find(child))
            continue;
        if (!function(child, param) || !enumerate(child, function, param))
            return false;
    }
    return true;
}
} // namespace

extern "C" BOOL EnumChildWindows(HWND parent, WNDENUMPROC function, LPARAM param)
{
    if (!function)
        return FALSE;
    // Without a parent the walk covers the top-level windows and their descendants. The result is
    // TRUE even when the callback stops it early.
    if (!parent || parent == desktop().desktopWindow())
    {
        for (HWND top : std::vector<HWND>(desktop().topLevel()))
            if (desktop().find(top) && (!function(top, param) || !enumerate(top, function, param)))
                break;
        return TRUE;
    }
    enumerate(parent, function, param);
    return TRUE;
}

extern "C" LONG_PTR GetWindowLongPtrW(HWND handle, int index)
{
    Window* found = user::window(handle);
    if (!found)
        return 0;
    switch (index)
    {
    case GWL_STYLE:
        return static_cast<LONG_PTR>(found->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(found->exStyle);
    case GWLP_ID:
        return found->id;
    case GWLP_USERDATA:
        return found->userData;
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(found->procedure);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(found->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(found->parent ? found->parent : found->owner);
    default:
        // Other indices are offsets into the extra bytes; an unknown negative one is refused
        // there.
        return readExtra<LONG_PTR>(*found, index);
    }
}

extern "C" LONG_PTR SetWindowLongPtrW(HWND handle, int index, LONG_PTR value)
{
    Window* found = user::window(handle);
    if (!found)
        return 0;
    LONG_PTR previous = 0;
    switch (index)
    {
    case GWL_STYLE:
    case GWL_EXSTYLE:
        // Read before changeStyle, whose messages may destroy the window.
        previous = static_cast<LONG_PTR>(index == GWL_STYLE ? found->style : found->exStyle);
        changeStyle(*found, index, static_cast<DWORD>(value));
        return previous;
    case GWLP_ID:
        previous = found->id;
        found->id = value;
        return previous;
    case GWLP_USERDATA:
        previous = found->userData;
        found->userData = value;
        return previous;
    case GWLP_WNDPROC:
        previous = reinterpret_cast<LONG_PTR>(found->procedure);
        found->procedure = reinterpret_cast<WNDPROC>(value);
        return previous;
    case GWLP_HINSTANCE:
        previous = reinterpret_cast<LONG_PTR>(found->instance);
        found->instance = reinterpret_cast<HINSTANCE>(value);
        return previous;
    case GWLP_HWNDPARENT:
        previous = reinterpret_cast<LONG_PTR>(found->owner);
        // This changes the owner alone; SetParent is what moves a window in the tree.
        found->owner = reinterpret_cast<HWND>(value);
        return previous;
    default:
        return writeExtra<LONG_PTR>(*found, index, value);
    }
}

extern "C" LONG GetWindowLongW(HWND handle, int index)
{
    // Offsets into the extra bytes are handled here because they must read 4 bytes, not a whole
    // LONG_PTR: with 8 extra bytes, index 4 is valid here but not in the 64-bit GetWindowLongPtrW.
    if (index >= 0)
    {
        Window* found = user::window(handle);
        return found ? readExtra<LONG>(*found, index) : 0;
    }
    return static_cast<LONG>(GetWindowLongPtrW(handle, index));
}

extern "C" LONG SetWindowLongW(HWND handle, int index, LONG value)
{
    // Writes 4 bytes and leaves the neighbouring ones untouched, which the pointer-sized call
    // would not.
    if (index >= 0)
    {
        Window* found = user::window(handle);
        return found ? writeExtra<LONG>(*found, index, value) : 0;
    }
    return static_cast<LONG>(SetWindowLongPtrW(handle, index, value));
}

extern "C" int GetDlgCtrlID(HWND handle)
{
    const Window* found = user::window(handle);
    return found && found->isChild() ? static_cast<int>(found->id) : 0;
}

extern "C" BOOL SetWindowTextW(HWND handle, LPCWSTR text)
{
    if (!user::window(handle))
        return FALSE;
    // The text is set by message, so the window's procedure decides what it does with it.
    return SendMessageW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

extern "C" int GetWindowTextW(HWND handle, LPWSTR text, int maxCount)
{
    if (!text || maxCount <= 0 || !user::window(handle))
        return 0;
    // Leaves an empty string in the buffer if the procedure writes nothing. maxCount includes the
    // terminator.
    text[0] = 0;
    return static_cast<int>(SendMessageW(handle, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(text)));
}

extern "C" int GetWindowTextLengthW(HWND handle)
{
    if (!user::window(handle))
        return 0;
    return static_cast<int>(SendMessageW(handle, WM_GETTEXTLENGTH, 0, 0));
}

namespace
{
// Gives integer atoms a text form, so that both kinds of name share one list: atom 42 becomes
// "#42" and matches that string too.
std::wstring propertyName(LPCWSTR name)
{
    if (IS_INTRESOURCE(name))
        return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name));
    return name;
}
} // namespace

extern "C" BOOL SetPropW(HWND handle, LPCWSTR name, HANDLE data)
{
    Window* found = user::window(handle);
    if (!found || !name)
        return FALSE;
    const std::wstring key = propertyName(name);
    // Names compare without regard to case, and a match is overwritten in place, so a name has at
    // most one entry.
    for (auto& [existing, value] : found->properties)
        if (_wcsicmp(existing.c_str(), key.c_str()) == 0)
        {
            value = data;
            return TRUE;
        }
    found->properties.emplace_back(key, data);
    return TRUE;
}

extern "C" HANDLE GetPropW(HWND handle, LPCWSTR name)
{
    Window* found = user::window(handle);
    if (!found || !name)
        return nullptr;
    const std::wstring key = propertyName(name);
    for (const auto& [existing, value] : found->properties)
        if (_wcsicmp(existing.c_str(), key.c_str()) == 0)
            return value;
    // Null also comes back for a property whose stored value is null.
    return nullptr;
}

extern "C" HANDLE RemovePropW(HWND handle, LPCWSTR name)
{
    Window* found = user::window(handle);
    if (!found || !name)
        return nullptr;
    const std::wstring key = propertyName(name);
    auto& properties = found->properties;
    for (auto at = properties.begin(); at != properties.end(); ++at)
        if (_wcsicmp(at->first.c_str(), key.c_str()) == 0)
        {
            // Taken out before erase invalidates the iterator. The handle itself is not closed; it
            // goes back to the caller.
            HANDLE value = at->second;
            properties.erase(at);
            return value;
        }
    return nullptr;
}
