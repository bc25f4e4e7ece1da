/*
 * Keeps the range, page and position of scroll bars, turns them into pixels and back, and turns a
 * press into scroll messages. The exported position and range calls go through SetScrollInfo and
 * GetScrollInfo, which use the window's own entry for SB_HORZ and SB_VERT but send SBM_ messages
 * for SB_CTL, so that a control answers from its own state. Tracking and the headless point lookup
 * share one layout calculation and so agree on where each part lies. Tracking only reports: the
 * stored position changes when the receiver sets it.
 */
#include "ScrollBars.h"

#include "Desktop.h"
#include "user/Headless.h"

#include <algorithm>

namespace
{
using user::desktop;
using user::ScrollBarState;
using user::Window;

constexpr int kMinimumThumb = 8;

// A page of 0 means that no page is set, so two values in the range are enough. Otherwise the
// range must exceed the page: 0 to 99 scrolls with a page of 99 but not with 100.
bool scrollable(const ScrollBarState& state)
{
    const long range = static_cast<long>(state.maximum) - state.minimum + 1;
    return state.maximum > state.minimum &&
           (state.page == 0 || range > static_cast<long>(state.page));
}

// Geometry along a bar of the given length: arrow size, thumb start and length.
struct BarLayout
{
    int arrow;
    int thumbStart;
    int thumbLength;
    int track;
};

// Scales the page to the thumb's length and the position to its offset. For 0 to 99, page 10,
// position 45, length 200 and arrows of 16, the track is 168 and the thumb 16. The 90 steps of
// travel share 152 pixels of room, so the offset is 76 and the thumb starts at 92.
BarLayout layoutOf(const ScrollBarState& state, int length, int arrowSize)
{
    BarLayout layout{};
    // On a short bar the arrows shrink to share it: 20 pixels with arrows of 16 gives two of 10
    // and no track.
    layout.arrow = std::min(arrowSize, length / 2);
    layout.track = std::max(length - 2 * layout.arrow, 0);
    const int range = state.maximum - state.minimum + 1;
    const int page = static_cast<int>(state.page);
    layout.thumbLength =
        page > 0 && range > 0 ? std::max(layout.track * page / range, kMinimumThumb) : layout.arrow;
    // Comes after the minimum length, so a track of 5 gets a thumb of 5, not 8. It also keeps room
    // from going negative, which std::clamp below relies on.
    layout.thumbLength = std::min(layout.thumbLength, layout.track);
    const int travel = range - std::max(page, 1);
    const int room = layout.track - layout.thumbLength;
    const int offset = travel > 0 ? (state.position - state.minimum) * room / travel : 0;
    layout.thumbStart = layout.arrow + std::clamp(offset, 0, room);
    return layout;
}

// The inverse of layoutOf, taking the point as the thumb's centre. In the example there, 100 gives
// offset 76 and (76 * 90 + 76) / 152 = 45. Adding half of room rounds to the nearest position;
// room is also the divisor, hence the early return.
int positionAt(const ScrollBarState& state, const BarLayout& layout, int along)
{
    const int range = state.maximum - state.minimum + 1;
    const int travel = range - std::max(static_cast<int>(state.page), 1);
    const int room = layout.track - layout.thumbLength;
    if (room <= 0 || travel <= 0)
        return state.minimum;
    const int offset = std::clamp(along - layout.arrow - layout.thumbLength / 2, 0, room);
    return state.minimum + (offset * travel + room / 2) / room;
}

// The message has 16 bits for the position, so 70000 arrives as 4464.
void sendScroll(HWND notify, HWND source, bool vertical, int code, int position)
{
    SendMessageW(notify, vertical ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
                 reinterpret_cast<LPARAM>(source));
}

// The window's scroll bar shows while it can scroll: the frame changes with it.
void updateVisibility(HWND handle, int bar)
{
    Window* window = user::window(handle);
    if (!window)
        return;
    const DWORD style = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    const bool show = scrollable(window->scroll[bar]);
    // Only a real change goes on to SetWindowPos, so moving the position within a scrollable range
    // does not rebuild the frame.
    if (((window->style & style) != 0) == show)
        return;
    if (show)
        window->style |= style;
    else
        window->style &= ~style;
    SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

ScrollBarState* barState(HWND handle, int bar)
{
    Window* window = user::window(handle);
    if (!window || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    return &window->scroll[bar];
}
} // namespace

namespace user
{
// The order matters: the page is limited by the new range, and the position by both. A maximum
// below the minimum is raised to it, leaving one value. The position is clamped even when the mask
// names only the range or page.
int applyScrollInfo(ScrollBarState& state, const SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE)
    {
        state.minimum = info.nMin;
        state.maximum = std::max(info.nMax, info.nMin);
    }
    const UINT range = static_cast<UINT>(state.maximum - state.minimum + 1);
    if (info.fMask & SIF_PAGE)
        state.page = std::min(info.nPage, range);
    if (info.fMask & SIF_POS)
        state.position = info.nPos;
    const int highest = state.maximum - std::max(static_cast<int>(state.page) - 1, 0);
    // The last position shows a full page: 90 for 0 to 99 with a page of 10. A page kept from a
    // longer range can push highest below the minimum, and std::clamp needs ordered bounds.
    state.position = std::clamp(state.position, state.minimum, std::max(highest, state.minimum));
    return state.position;
}

void readScrollInfo(const ScrollBarState& state, SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE)
    {
        info.nMin = state.minimum;
        info.nMax = state.maximum;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = state.page;
    if (info.fMask & SIF_POS)
        info.nPos = state.position;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = state.trackPosition;
}

RECT windowScrollBarRect(const Window& window, int bar)
{
    const LONG width = window.client.right - window.client.left;
    const LONG height = window.client.bottom - window.client.top;
    if (bar == SB_VERT)
        return RECT{width, 0, width + GetSystemMetrics(SM_CXVSCROLL), height};
    return RECT{0, height, width, height + GetSystemMetrics(SM_CYHSCROLL)};
}

void trackScrollBar(HWND notify, HWND source, bool vertical, const ScrollBarState& state,
                    const RECT& screenRect, POINT point)
{
    const int length =
        vertical ? screenRect.bottom - screenRect.top : screenRect.right - screenRect.left;
    const int arrowSize = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    const BarLayout layout = layoutOf(state, length, arrowSize);
    const int along = vertical ? point.y - screenRect.top : point.x - screenRect.left;
    // A thumb that fills the track has nowhere to go, so a press on it takes the other branch.
    if (along >= layout.thumbStart && along < layout.thumbStart + layout.thumbLength &&
        layout.thumbLength < layout.track)
    {
        // Dragging the thumb: every move reports the tracked position.
        int position = state.position;
        Desktop& d = desktop();
        while (!d.input.empty())
        {
            // Copied and removed before any message is sent, since the receiver's handler may
            // change the queue. The drag also ends when the queue runs out; it does not wait for
            // more input.
            const MSG next = d.input.front();
            d.input.pop_front();
            d.cursor = next.pt;
            if (next.message == WM_MOUSEMOVE)
            {
                // Keeps the grabbed spot under the pointer, then adds half a thumb because
                // positionAt expects the centre. With the thumb at 92, grabbed at 100 and moved to
                // 120, positionAt gets 120 and returns 57.
                const int at = vertical ? next.pt.y - screenRect.top : next.pt.x - screenRect.left;
                position = positionAt(state, layout,
                                      at - (along - layout.thumbStart) + layout.thumbLength / 2);
                sendScroll(notify, source, vertical, SB_THUMBTRACK, position);
            }
            else if (next.message == WM_LBUTTONUP || next.message == WM_NCLBUTTONUP)
            {
                // Clears the pressed bit but keeps the toggle bit, as this loop has consumed the
                // release.
                d.keys[VK_LBUTTON] &= 0x01;
                break;
            }
        }
        sendScroll(notify, source, vertical, SB_THUMBPOSITION, position);
    }
    else
    {
        int code = SB_PAGEDOWN;
        if (along < layout.arrow)
            code = SB_LINEUP;
        else if (along >= length - layout.arrow)
            code = SB_LINEDOWN;
        else if (along < layout.thumbStart)
            code = SB_PAGEUP;
        sendScroll(notify, source, vertical, code, 0);
    }
    sendScroll(notify, source, vertical, SB_ENDSCROLL, 0);
}
} // namespace user

namespace user::headless
{
// Gives the screen point at which a press hits the named part. For SB_THUMBTRACK the given
// position replaces the current one, so the result is the thumb's centre there, which also serves
// as the end point of a drag. For a window bar, bar must be SB_HORZ or SB_VERT because it indexes
// the scroll entries.
POINT scrollBarPoint(HWND handle, int bar, int part, int position)
{
    Window* window = user::window(handle);
    if (!window)
        return POINT{};
    RECT rect;
    ScrollBarState state;
    bool vertical = bar == SB_VERT;
    if (bar == SB_CTL)
    {
        GetWindowRect(handle, &rect);
        SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(handle, SB_CTL, &info);
        state = ScrollBarState{info.nMin, info.nMax, info.nPage, info.nPos, info.nTrackPos};
        vertical = (window->style & SBS_VERT) != 0;
    }
    else
    {
        rect = windowScrollBarRect(*window, bar);
        const POINT origin = clientOrigin(*window);
        rect = RECT{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x,
                    rect.bottom + origin.y};
        state = window->scroll[bar];
    }
    const int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    const int arrowSize = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    if (part == SB_THUMBTRACK)
        state.position = position;
    const BarLayout layout = layoutOf(state, length, arrowSize);
    int along = length / 2;
    switch (part)
    {
    case SB_LINEUP:
        along = layout.arrow / 2;
        break;
    case SB_LINEDOWN:
        along = length - layout.arrow / 2 - 1;
        break;
    case SB_PAGEUP:
        // Needs the thumb away from the start: at the minimum no page area lies before it, and
        // this point falls on the thumb.
        along = (layout.arrow + layout.thumbStart) / 2;
        break;
    case SB_PAGEDOWN:
        along = (layout.thumbStart + layout.thumbLength + length - layout.arrow) / 2;
        break;
    case SB_THUMBTRACK:
        along = layout.thumbStart + layout.thumbLength / 2;
        break;
    default:
        break;
    }
    const int across = vertical ? (rect.left + rect.right) / 2 : (rect.top + rect.bottom) / 2;
    return vertical ? POINT{across, rect.top + along} : POINT{rect.left + along, across};
}
} // namespace user::headless

extern "C" int SetScrollInfo(HWND handle, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (!info)
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(
            SendMessageW(handle, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    ScrollBarState* state = barState(handle, bar);
    if (!state)
        return 0;
    // Kept before the frame changes, because messages sent by SetWindowPos may lead the window to
    // set the bar again.
    const int position = user::applyScrollInfo(*state, *info);
    updateVisibility(handle, bar);
    return position;
}

extern "C" BOOL GetScrollInfo(HWND handle, int bar, LPSCROLLINFO info)
{
    if (!info)
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(
            SendMessageW(handle, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    const ScrollBarState* state = barState(handle, bar);
    if (!state)
        return FALSE;
    user::readScrollInfo(*state, *info);
    return TRUE;
}

extern "C" int SetScrollPos(HWND handle, int bar, int pos, BOOL redraw)
{
    SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(handle, bar, &info);
    // Stays 0 if the bar could not be read. The same SIF_POS mask then writes the new position
    // alone.
    const int previous = info.nPos;
    info.nPos = pos;
    SetScrollInfo(handle, bar, &info, redraw);
    return previous;
}

extern "C" int GetScrollPos(HWND handle, int bar)
{
    SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(handle, bar, &info) ? info.nPos : 0;
}

extern "C" BOOL SetScrollRange(HWND handle, int bar, int minimum, int maximum, BOOL redraw)
{
    SCROLLINFO info{sizeof(info), SIF_RANGE, minimum, maximum, 0, 0, 0};
    SetScrollInfo(handle, bar, &info, redraw);
    return TRUE;
}

extern "C" BOOL GetScrollRange(HWND handle, int bar, LPINT minimum, LPINT maximum)
{
    SCROLLINFO info{sizeof(info), SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(handle, bar, &info))
        return FALSE;
    if (minimum)
        *minimum = info.nMin;
    if (maximum)
        *maximum = info.nMax;
    return TRUE;
}

extern "C" BOOL ShowScrollBar(HWND handle, int bar, BOOL show)
{
    if (bar == SB_CTL)
        return ShowWindow(handle, show ? SW_SHOW : SW_HIDE), TRUE;
    Window* window = user::window(handle);
    if (!window)
        return FALSE;
    DWORD styles = 0;
    if (bar == SB_VERT || bar == SB_BOTH)
        styles |= WS_VSCROLL;
    if (bar == SB_HORZ || bar == SB_BOTH)
        styles |= WS_HSCROLL;
    const DWORD before = window->style;
    // Changes the style but not the scroll state. It holds until the next SetScrollInfo on the
    // bar, where updateVisibility decides again from range and page.
    window->style = show ? (window->style | styles) : (window->style & ~styles);
    if (window->style != before)
        SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}
