// Window placement, size, visibility and coordinates.
#include "Desktop.h"
#include "WindowOps.h"

#include <algorithm>
#include <vector>

namespace
{
using user::desktop;
using user::Window;

// Where a walk over a list of windows goes on after `tried`, which was at `at`: its hit
// test sent a message, which may have changed the list. After it where it now is; at its
// old place, which the window after it has taken, when it has left the list.
std::size_t nextAfter(const std::vector<HWND>& windows, std::size_t at, HWND tried)
{
    // With B tried at 1 in [A, B, C]: if A has gone, the list is [B, C], B is found at 0 and the
    // walk goes on at 1, which is C. If B has gone, the list is [A, C] and 1 is again C.
    if (at < windows.size() && windows[at] == tried)
        return at + 1;
    const auto now = std::find(windows.begin(), windows.end(), tried);
    return now != windows.end() ? static_cast<std::size_t>(now - windows.begin()) + 1 : at;
}

RECT frameInsets(DWORD style, DWORD exStyle)
{
    LONG edge = 0;
    // The frame kinds exclude each other and the first match wins. WS_CAPTION contains the
    // WS_DLGFRAME bit, so a captioned window without a sizing frame gets the dialog frame's width.
    if (style & WS_THICKFRAME)
        edge = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        edge = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        edge = GetSystemMetrics(SM_CXBORDER);
    // A client or static edge comes on top of the frame width, on all four sides.
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += GetSystemMetrics(SM_CXEDGE);
    else if (exStyle & WS_EX_STATICEDGE)
        edge += GetSystemMetrics(SM_CXBORDER);
    RECT insets{edge, edge, edge, edge};
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Comparing against the whole mask keeps a
    // window that has only one of them from getting a caption's height.
    if ((style & WS_CAPTION) == WS_CAPTION)
        insets.top += GetSystemMetrics(SM_CYCAPTION);
    return insets;
}

// Right and bottom are outside, so two windows that touch never both hold the point on their
// common edge, and an empty rectangle holds none.
bool contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Gives the part of the client area to repaint after a size change, in the new client's own
// coordinates. An empty result means nothing was uncovered, as when the window only shrinks
// without the redraw class styles.
RECT sizeChangeExposure(const RECT& oldClient, const RECT& newClient, UINT classStyle)
{
    const LONG oldWidth = oldClient.right - oldClient.left;
    const LONG oldHeight = oldClient.bottom - oldClient.top;
    const LONG width = newClient.right - newClient.left;
    const LONG height = newClient.bottom - newClient.top;
    if (((classStyle & CS_HREDRAW) && width != oldWidth) ||
        ((classStyle & CS_VREDRAW) && height != oldHeight))
        return RECT{0, 0, width, height};
    // Only what the larger size uncovers: a strip on the right and one at the bottom.
    RECT exposed{0, 0, 0, 0};
    if (width > oldWidth)
        exposed = RECT{oldWidth, 0, width, height};
    // From 100x50 to 120x50 the strip is {100, 0, 120, 50}; to 100x70 it is {0, 50, 100, 70}.
    // Growing both ways uncovers an L shape, which one rectangle can't describe, so the whole
    // client area is returned.
    if (height > oldHeight)
        exposed = exposed.right > exposed.left ? RECT{0, 0, width, height}
                                               : RECT{0, oldHeight, width, height};
    return exposed;
}

// The front of the sibling list is the top of the z-order. HWND_TOPMOST and HWND_NOTOPMOST are
// treated like HWND_TOP; no separate topmost band is kept.
void reorder(Window& window, HWND insertAfter)
{
    auto& siblings = desktop().siblingsOf(window);
    // Removed before the search, so the position found belongs to the list without this window.
    // Moving A after C in [A, B, C] gives [B, C, A].
    std::erase(siblings, window.handle);
    if (insertAfter == HWND_BOTTOM)
        siblings.push_back(window.handle);
    else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST ||
             insertAfter == HWND_NOTOPMOST)
        siblings.insert(siblings.begin(), window.handle);
    else
    {
        auto at = std::find(siblings.begin(), siblings.end(), insertAfter);
        // An insertAfter that isn't a sibling, or is the window itself, puts the window at the
        // bottom.
        siblings.insert(at == siblings.end() ? siblings.end() : at + 1, window.handle);
    }
}

// The window under a point among a window and its descendants, and its answer to
// WM_NCHITTEST. Only the window found is asked: the deepest enabled window that holds the
// point, tried in z-order; one that answers HTTRANSPARENT lets the point through to the
// windows beneath it, its later siblings and then its parent. origin is the window's client
// origin on the screen: each level adds its own to its parent's rather than walking up.
HWND hitWindow(HWND handle, POINT origin, POINT screen, LRESULT& hitOfFound)
{
    const Window* found = desktop().find(handle);
    if (!found)
        return nullptr;
    const POINT local{screen.x - origin.x, screen.y - origin.y};
    const RECT client{0, 0, found->client.right - found->client.left,
                      found->client.bottom - found->client.top};
    // The children are read where they are, not copied: only a child's hit test sends a
    // message, and the walk finds its place again after one.
    const bool inClient = contains(client, local);
    std::size_t next = 0;
    // found is looked up again after each child's hit test, because the message may have destroyed
    // this window; a null ends the walk.
    while (inClient && found && next < found->children.size())
    {
        const HWND childHandle = found->children[next];
        const Window* child = desktop().find(childHandle);
        // A child's rect is in its parent's client coordinates, the same space as local.
        if (!child || !child->visibleStyle() || !contains(child->rect, local))
        {
            ++next;
            continue;
        }
        // A disabled child takes no input: the point is the parent's.
        if (!user::isEnabled(*child))
            break;
        // With this window's client origin at (100, 100) on the screen and the child's client area
        // at (10, 20), the child's origin is (110, 120).
        const POINT childOrigin{origin.x + child->client.left, origin.y + child->client.top};
        if (HWND hitChild = hitWindow(childHandle, childOrigin, screen, hitOfFound))
            return hitChild;
        found = desktop().find(handle);
        if (found)
            next = nextAfter(found->children, next, childHandle);
    }
    // Reached when no child took the point, or when it lies in the frame, outside the client area.
    const LRESULT hit = SendMessageW(handle, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    // A window destroyed by its own hit test counts as transparent. hitOfFound is written only on
    // success, so the caller's initial value stands when nothing is hit.
    if (hit == HTTRANSPARENT || !desktop().find(handle))
        return nullptr;
    hitOfFound = hit;
    return handle;
}
} // namespace

namespace user
{
// Works inwards from the window rectangle, in that rectangle's coordinates: first the frame and
// caption, then the scroll bars on the right and at the bottom.
RECT defaultClientRect(const Window& window, const RECT& windowRect)
{
    const RECT insets = frameInsets(window.style, window.exStyle);
    RECT client{windowRect.left + insets.left, windowRect.top + insets.top,
                windowRect.right - insets.right, windowRect.bottom - insets.bottom};
    if (window.style & WS_VSCROLL)
        client.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (window.style & WS_HSCROLL)
        client.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window smaller than its frame gets an empty client area, not a negative one. With insets
    // of 4 and a width of 6, left is 4 and right is 2, so right is raised to 4.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

// The window procedure turns the window rectangle into the client rectangle in place. It may also
// destroy the window, so the result is stored through a new lookup and the reference isn't used
// after the message.
void recalcClient(Window& window)
{
    RECT calculated = window.rect;
    const HWND handle = window.handle;
    SendMessageW(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calculated));
    if (Window* still = desktop().find(handle))
        still->client = calculated;
}
} // namespace user

// Goes outwards from a wanted client rectangle by the same insets that defaultClientRect takes
// off. Scroll bars aren't added, and the menu argument has no effect.
extern "C" BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    const RECT insets = frameInsets(style, exStyle);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

extern "C" BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy,
                             UINT flags)
{
    // Held for the whole call, since the messages below run window procedures that may destroy the
    // window while its fields are still being read and written.
    auto keep = desktop().share(handle);
    if (!keep)
    {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Window& window = *keep;
    WINDOWPOS pos{handle, insertAfter, x, y, cx, cy, flags};
    // The current values replace the ignored arguments, so the WM_WINDOWPOSCHANGING handler sees
    // real numbers and the later comparison finds no move or resize.
    if (flags & SWP_NOMOVE)
    {
        pos.x = window.rect.left;
        pos.y = window.rect.top;
    }
    if (flags & SWP_NOSIZE)
    {
        pos.cx = window.rect.right - window.rect.left;
        pos.cy = window.rect.bottom - window.rect.top;
    }
    // The handler may edit pos. From here on the position, order and flags to apply are taken from
    // pos, not from the arguments.
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessageW(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    // A window on its way out accepts only being hidden.
    if (window.destroying && !(flags & SWP_HIDEWINDOW))
        return FALSE;
    pos.cx = std::max(pos.cx, 0);
    pos.cy = std::max(pos.cy, 0);

    // The old state is saved before anything is written: both the repainting and the client flags
    // compare against it.
    const bool wasVisible = user::isVisible(window);
    const RECT oldRect = window.rect;
    const RECT oldClient = window.client;
    window.rect = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    const bool moved = oldRect.left != window.rect.left || oldRect.top != window.rect.top;
    const bool resized =
        oldRect.right - oldRect.left != pos.cx || oldRect.bottom - oldRect.top != pos.cy;
    // The window procedure is asked for a new client area only when the size or the frame changed.
    if (resized || (pos.flags & SWP_FRAMECHANGED))
    {
        RECT calculated = window.rect;
        SendMessageW(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calculated));
        window.client = calculated;
    }
    else
    {
        // A plain move shifts the client area with the window: from (10, 10) to (30, 15) adds 20
        // and 5 to its edges.
        const LONG dx = window.rect.left - oldRect.left, dy = window.rect.top - oldRect.top;
        window.client = RECT{oldClient.left + dx, oldClient.top + dy, oldClient.right + dx,
                             oldClient.bottom + dy};
    }
    if (!(pos.flags & SWP_NOZORDER))
        reorder(window, pos.hwndInsertAfter);
    if (pos.flags & SWP_SHOWWINDOW)
        window.style |= WS_VISIBLE;
    if (pos.flags & SWP_HIDEWINDOW)
        window.style &= ~WS_VISIBLE;
    const bool visible = user::isVisible(window);

    if (!(pos.flags & SWP_NOREDRAW))
    {
        // What the window covered before, in its parent, has to be repainted when it was hidden,
        // moved or resized.
        if (wasVisible && (!visible || moved || resized))
            user::exposeInParent(window, oldRect);
        // A window that has just appeared or got a new frame is repainted whole, descendants
        // included. One that only changed size repaints what sizeChangeExposure reports, and a
        // plain move repaints nothing inside it.
        if (visible && (!wasVisible || pos.flags & SWP_FRAMECHANGED))
            user::invalidate(window, nullptr, true, RDW_ALLCHILDREN);
        else if (visible && resized)
        {
            const RECT exposed =
                sizeChangeExposure(oldClient, window.client, window.windowClass->style);
            if (exposed.right > exposed.left && exposed.bottom > exposed.top)
                user::invalidate(window, &exposed, true, 0);
        }
    }
    if (!visible)
        user::validateAll(window);

    // The client flags come from comparing the rectangles, not from the move and size results,
    // because a frame change can alter the client area of a window that kept its size.
    const RECT& client = window.client;
    if (oldClient.right - oldClient.left == client.right - client.left &&
        oldClient.bottom - oldClient.top == client.bottom - client.top)
        pos.flags |= SWP_NOCLIENTSIZE;
    if (oldClient.left == client.left && oldClient.top == client.top)
        pos.flags |= SWP_NOCLIENTMOVE;
    SendMessageW(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

extern "C" BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(handle, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

extern "C" BOOL ShowWindow(HWND handle, int command)
{
    Window* window = user::window(handle);
    if (!window)
        return FALSE;
    // This looks at the window's own style only, so a child of a hidden parent can already count
    // as shown. The value is also what the function returns: the earlier state, not success.
    const BOOL wasVisible = window->visibleStyle() ? TRUE : FALSE;
    const bool show = command != SW_HIDE;
    // Nothing changes, so no message is sent and a window already shown isn't activated.
    if ((wasVisible != FALSE) == show)
        return wasVisible;
    SendMessageW(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // WM_SHOWWINDOW goes out before the style changes, and its handler may destroy the window. The
    // pointer is used again only after this test.
    if (!user::window(handle))
        return wasVisible;
    const bool activate = show && !window->isChild() && command != SW_SHOWNA &&
                          command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
    // Activation is kept out of this call and done afterwards, when the window is already visible.
    SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    if (activate && user::window(handle))
        SetActiveWindow(handle);
    return wasVisible;
}

extern "C" BOOL IsWindowVisible(HWND handle)
{
    const Window* found = user::window(handle);
    return found && user::isVisible(*found) ? TRUE : FALSE;
}

extern "C" BOOL GetWindowRect(HWND handle, LPRECT rect)
{
    const Window* found = user::window(handle);
    if (!found || !rect)
        return FALSE;
    *rect = user::screenRect(*found);
    return TRUE;
}

extern "C" BOOL GetClientRect(HWND handle, LPRECT rect)
{
    const Window* found = user::window(handle);
    if (!found || !rect)
        return FALSE;
    *rect = RECT{0, 0, found->client.right - found->client.left,
                 found->client.bottom - found->client.top};
    return TRUE;
}

extern "C" BOOL ClientToScreen(HWND handle, LPPOINT point)
{
    const Window* found = user::window(handle);
    if (!found || !point)
        return FALSE;
    const POINT origin = user::clientOrigin(*found);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

extern "C" BOOL ScreenToClient(HWND handle, LPPOINT point)
{
    const Window* found = user::window(handle);
    if (!found || !point)
        return FALSE;
    const POINT origin = user::clientOrigin(*found);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// A null handle or the desktop window stands for screen coordinates, with origin (0, 0). Null
// points are allowed and give just the offset.
extern "C" int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    POINT fromOrigin{0, 0}, toOrigin{0, 0};
    if (from && from != desktop().desktopWindow())
    {
        const Window* found = user::window(from);
        if (!found)
            return 0;
        fromOrigin = user::clientOrigin(*found);
    }
    if (to && to != desktop().desktopWindow())
    {
        const Window* found = user::window(to);
        if (!found)
            return 0;
        toOrigin = user::clientOrigin(*found);
    }
    // From origin (100, 50) to origin (30, 20) the offset is (70, 30), so the point (5, 5) becomes
    // (75, 35).
    const LONG dx = fromOrigin.x - toOrigin.x, dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points && i < count; ++i)
    {
        points[i].x += dx;
        points[i].y += dy;
    }
    // dx is in the low word and dy in the high word, each cut to 16 bits. Zero can mean an unknown
    // window or two equal origins.
    return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)),
                    static_cast<WORD>(static_cast<SHORT>(dy)));
}

namespace user
{
// Tries the top-level windows from the front of the z-order. When one lets the point through, the
// search goes on beneath it; the list is read live, so nextAfter finds the place again after the
// messages. hit is left alone when no window is found.
HWND windowFromPoint(POINT point, LRESULT& hit)
{
    const std::vector<HWND>& topLevel = desktop().topLevel();
    for (std::size_t next = 0; next < topLevel.size();)
    {
        const HWND top = topLevel[next];
        const Window* found = desktop().find(top);
        if (!found || !found->visibleStyle() || !contains(found->rect, point))
        {
            ++next;
            continue;
        }
        if (HWND window = hitWindow(top, user::clientOrigin(*found), point, hit))
            return window;
        next = nextAfter(topLevel, next, top);
    }
    return nullptr;
}
} // namespace user

extern "C" HWND WindowFromPoint(POINT point)
{
    LRESULT hit = HTNOWHERE;
    return user::windowFromPoint(point, hit);
}

// Looks only at direct children, by rectangle and in z-order, and sends no hit test, so hidden,
// disabled and transparent children count too. The point is in the parent's client coordinates:
// outside them the answer is null, inside them but over no child it is the parent.
extern "C" HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    const Window* found = user::window(parent);
    if (!found)
        return nullptr;
    const RECT client{0, 0, found->client.right - found->client.left,
                      found->client.bottom - found->client.top};
    if (!contains(client, point))
        return nullptr;
    for (HWND child : found->children)
        if (const Window* c = desktop().find(child); c && contains(c->rect, point))
            return child;
    return parent;
}
