// The default handling of window messages.
#include "Desktop.h"
#include "ScrollBars.h"
#include "WindowOps.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>

namespace
{
using user::desktop;
using user::Window;

// Gives the standard answer to messages that a window's procedure does not handle itself, working
// from the window record found for the handle. Some messages are answered from that record, such
// as text and hit tests; others are turned into new ones, such as WM_SIZE and WM_MOVE after a
// position change, or are passed to the parent of a child window. Those sends run other handlers
// before they return, and a handler may destroy the window meanwhile. Rectangles exclude their
// right and bottom edges.
bool contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

LRESULT hitTest(const Window& window, POINT screen)
{
    // One walk up the parents gives both the window's place and its client origin.
    POINT parentOrigin{0, 0};
    if (window.parent)
        if (const Window* parent = user::desktop().find(window.parent))
            parentOrigin = user::clientOrigin(*parent);
    // A window's rectangles are relative to its parent's client area. With the parent's origin at
    // x 100, a window at 10 starts at screen 110; if its client area starts at 12, screen 115 is
    // local 3.
    const RECT rect{window.rect.left + parentOrigin.x, window.rect.top + parentOrigin.y,
                    window.rect.right + parentOrigin.x, window.rect.bottom + parentOrigin.y};
    if (!contains(rect, screen))
        return HTNOWHERE;
    const POINT origin{window.client.left + parentOrigin.x, window.client.top + parentOrigin.y};
    const POINT local{screen.x - origin.x, screen.y - origin.y};
    const RECT client{0, 0, window.client.right - window.client.left,
                      window.client.bottom - window.client.top};
    if (contains(client, local))
        return HTCLIENT;
    // Scroll bars lie outside the client area but are measured from its origin, so the local point
    // serves for them too.
    if (window.style & WS_VSCROLL && contains(user::windowScrollBarRect(window, SB_VERT), local))
        return HTVSCROLL;
    if (window.style & WS_HSCROLL && contains(user::windowScrollBarRect(window, SB_HORZ), local))
        return HTHSCROLL;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask must match or a
    // plain bordered window would seem to have a caption. Above the client area, local y is
    // negative.
    if ((window.style & WS_CAPTION) == WS_CAPTION && local.y < 0)
        return HTCAPTION;
    return HTBORDER;
}

// A class may give a system colour index plus one in place of a brush: COLOR_WINDOW + 1 is 6 and
// yields colour 5. The added one keeps colour 0 distinct from a null brush, which is returned
// unchanged.
HBRUSH classBrush(HBRUSH brush)
{
    const auto value = reinterpret_cast<ULONG_PTR>(brush);
    if (value > 0 && value <= COLOR_HOTLIGHT + 1)
        return GetSysColorBrush(static_cast<int>(value - 1));
    return brush;
}

void clampToLimits(HWND handle, const Window& window, WINDOWPOS& pos)
{
    // Limits apply only when the size may change, and to child windows only if they have a sizing
    // frame.
    if (pos.flags & SWP_NOSIZE || (window.isChild() && !(window.style & WS_THICKFRAME)))
        return;
    MINMAXINFO limits{};
    limits.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // These are the starting values, which the window may overwrite in its WM_GETMINMAXINFO
    // handler. A screen 1920 wide allows 3840.
    limits.ptMaxTrackSize = POINT{limits.ptMaxSize.x * 2, limits.ptMaxSize.y * 2};
    SendMessageW(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // std::clamp needs its lower bound not to exceed the upper one, so the minimum wins a
    // conflict: a minimum of 300 and a maximum of 200 give 300. The default minimum of 0 also
    // lifts negative sizes to 0.
    pos.cx = std::clamp<int>(pos.cx, limits.ptMinTrackSize.x,
                             std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
    pos.cy = std::clamp<int>(pos.cy, limits.ptMinTrackSize.y,
                             std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
}

LRESULT controlColor(UINT message, HDC dc)
{
    const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    // Scroll bars get just a brush; the colours of the device context stay untouched.
    if (message == WM_CTLCOLORSCROLLBAR)
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_3DFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(field ? COLOR_WINDOW : COLOR_3DFACE));
}
} // namespace

extern "C" LRESULT DefWindowProcW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* window = desktop().find(handle);
    if (!window)
        return 0;
    switch (message)
    {
    case WM_NCCREATE:
    {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A name that starts with 0xFFFF carries a resource number, not text.
        if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName) &&
            create->lpszName[0] != 0xFFFF)
            window->text = create->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE:
    {
        // Both forms take the proposed window rectangle and overwrite it with the client
        // rectangle; they differ only in where it is stored.
        if (wParam)
        {
            auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
            params->rgrc[0] = user::defaultClientRect(*window, params->rgrc[0]);
        }
        else if (auto* rect = reinterpret_cast<RECT*>(lParam))
            *rect = user::defaultClientRect(*window, *rect);
        return 0;
    }
    case WM_NCHITTEST:
        return hitTest(*window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_SETTEXT:
        window->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        return TRUE;
    case WM_GETTEXT:
    {
        // A zero size must leave here, since wParam - 1 would wrap to a huge count. The size
        // includes the terminator: "Hello" with size 4 gives "Hel" and answers 3.
        if (wParam == 0 || !lParam)
            return 0;
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        const std::size_t copied =
            std::min(window->text.size(), static_cast<std::size_t>(wParam - 1));
        std::wmemcpy(buffer, window->text.c_str(), copied);
        buffer[copied] = 0;
        return static_cast<LRESULT>(copied);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window->text.size());
    case WM_PAINT:
    {
        PAINTSTRUCT paint;
        // The empty paint validates the update region; without it the window would keep being
        // asked to paint.
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
    {
        const HBRUSH brush =
            window->windowClass ? classBrush(window->windowClass->background) : nullptr;
        // Zero tells the caller that the background was not erased.
        if (!brush)
            return 0;
        RECT client;
        GetClientRect(handle, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_WINDOWPOSCHANGING:
        clampToLimits(handle, *window, *reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_WINDOWPOSCHANGED:
    {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        // The rectangle is copied because the WM_SIZE handler may move or destroy the window; the
        // handle is looked up again before WM_MOVE for the same reason.
        const RECT client = window->client;
        if (!(pos->flags & SWP_NOCLIENTSIZE))
            SendMessageW(handle, WM_SIZE, SIZE_RESTORED,
                         MAKELPARAM(client.right - client.left, client.bottom - client.top));
        if (!(pos->flags & SWP_NOCLIENTMOVE) && desktop().find(handle))
            SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_SETCURSOR:
        // Ancestors get the first say: a nonzero answer from the parent stops the child from
        // setting its class cursor.
        if (window->isChild() && SendMessageW(window->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (LOWORD(lParam) == HTCLIENT && window->windowClass && window->windowClass->cursor)
        {
            SetCursor(window->windowClass->cursor);
            return TRUE;
        }
        return FALSE;
    case WM_MOUSEACTIVATE:
        if (window->isChild())
            if (const LRESULT answer =
                    SendMessageW(window->parent, WM_MOUSEACTIVATE, wParam, lParam))
                return answer;
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(handle);
        return 0;
    case WM_RBUTTONUP:
    {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The click arrives in client coordinates, while WM_CONTEXTMENU carries screen
        // coordinates.
        ClientToScreen(handle, &point);
        SendMessageW(handle, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(handle),
                     MAKELPARAM(point.x, point.y));
        return 0;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        // Each parent that leaves the message to this default passes it on, until a window that is
        // not a child ends the climb with 0.
        if (window->isChild())
            return SendMessageW(window->parent, message, wParam, lParam);
        return 0;
    case WM_NCLBUTTONDOWN:
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
        {
            const int bar = wParam == HTVSCROLL ? SB_VERT : SB_HORZ;
            RECT rect = user::windowScrollBarRect(*window, bar);
            const POINT origin = user::clientOrigin(*window);
            // The bar's rectangle is moved to screen coordinates to match the mouse point, which
            // non-client messages give in those.
            rect = RECT{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x,
                        rect.bottom + origin.y};
            user::trackScrollBar(handle, nullptr, bar == SB_VERT, window->scroll[bar], rect,
                                 POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        }
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return controlColor(message, reinterpret_cast<HDC>(wParam));
    case WM_NOTIFYFORMAT:
        return 2; // NFR_UNICODE
    default:
        return 0;
    }
}
