// The scroll-bar class: a scroll bar of its own, which reports to its parent.
#include "Desktop.h"
#include "ScrollBars.h"
#include "SystemClasses.h"
#include "user/ControlState.h"

#include <windowsx.h>

namespace
{
// Lives from WM_NCCREATE to WM_NCDESTROY, apart from the scroll entries that a window keeps for
// its frame bars.
struct ScrollBarControl
{
    user::ScrollBarState state;
};

bool isVertical(HWND bar)
{
    return (GetWindowLongPtrW(bar, GWL_STYLE) & SBS_VERT) != 0;
}

void paint(HWND bar)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(bar, &ps);
    RECT client;
    GetClientRect(bar, &client);
    // The fill covers the whole client area because the WM_ERASEBKGND case erases nothing.
    FillRect(dc, &client, user::controlColorBrush(bar, dc, WM_CTLCOLORSCROLLBAR));
    FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
    EndPaint(bar, &ps);
}
} // namespace

namespace user
{
LRESULT CALLBACK ScrollBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state must exist before the lookup below. Messages that arrive before WM_NCCREATE, such
    // as WM_GETMINMAXINFO, find none and take the default path.
    if (message == WM_NCCREATE)
        createControlState<ScrollBarControl>(bar);
    ScrollBarControl* control = controlState<ScrollBarControl>(bar);
    if (!control)
        return DefWindowProcW(bar, message, wParam, lParam);
    ScrollBarState& state = control->state;
    switch (message)
    {
    case WM_NCDESTROY:
        // This frees what state refers to, so nothing may touch it afterwards and the case returns
        // at once.
        destroyControlState<ScrollBarControl>(bar);
        return 0;
    case SBM_SETSCROLLINFO:
    {
        const int position = applyScrollInfo(state, *reinterpret_cast<const SCROLLINFO*>(lParam));
        if (wParam)
            InvalidateRect(bar, nullptr, TRUE);
        return position;
    }
    case SBM_GETSCROLLINFO:
        readScrollInfo(state, *reinterpret_cast<SCROLLINFO*>(lParam));
        return TRUE;
    case SBM_SETPOS:
    {
        const int previous = state.position;
        // With SIF_POS alone the range and page stay as they are. The position is still clamped:
        // 95 in 0 to 99 with a page of 10 is stored as 90.
        SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        applyScrollInfo(state, info);
        if (lParam)
            InvalidateRect(bar, nullptr, TRUE);
        return previous;
    }
    case SBM_GETPOS:
        return state.position;
    case SBM_SETRANGE:
    {
        SCROLLINFO info{
            sizeof(info), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        applyScrollInfo(state, info);
        return state.position;
    }
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = state.minimum;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = state.maximum;
        return 0;
    case WM_LBUTTONDOWN:
    {
        RECT screen;
        GetWindowRect(bar, &screen);
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Tracking compares this point, and the later pointer positions, with a screen rectangle.
        ClientToScreen(bar, &point);
        // Tracking sends messages to the parent, whose handlers may move or destroy this bar, so
        // it works on a copy of the state.
        const ScrollBarState copy = state;
        trackScrollBar(GetParent(bar), bar, isVertical(bar), copy, screen, point);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint(bar);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(bar, message, wParam, lParam);
}

LRESULT CALLBACK DesktopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}
} // namespace user
