// The progress bar: a position within a range, shown as a filled share.
#include "Controls.h"

#include <commctrl.h>
#include <user/ControlState.h>

#include <algorithm>

namespace
{
// Holds the range, position, step and colours of one bar in a state object tied to its window from
// WM_NCCREATE to WM_NCDESTROY. Messages that change the position first clamp it to the range and
// then go through move, which repaints when the value differs and hands back the old one as the
// message's result. Painting derives the filled share from the state alone.
struct ProgressState
{
    int low = 0;
    int high = 100;
    int position = 0;
    int step = 10;
    COLORREF bar = CLR_DEFAULT;
    COLORREF background = CLR_DEFAULT;
};

// std::clamp needs its lower bound not to exceed the upper one. With low 50 and high 10 the upper
// bound becomes 50, so every position gives 50.
int clamped(const ProgressState& state, int position)
{
    return std::clamp(position, state.low, std::max(state.low, state.high));
}

LRESULT move(HWND bar, ProgressState& state, int position)
{
    const int previous = state.position;
    state.position = position;
    if (previous != position)
        InvalidateRect(bar, nullptr, TRUE);
    return previous;
}

void paint(HWND bar, const ProgressState& state)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(bar, &ps);
    RECT client;
    GetClientRect(bar, &client);
    const COLORREF back =
        state.background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : state.background;
    const COLORREF fill = state.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : state.bar;
    HBRUSH backBrush = CreateSolidBrush(back);
    FillRect(dc, &client, backBrush);
    DeleteObject(backBrush);
    const int range = state.high - state.low;
    // Guards the division below against an empty or reversed range.
    if (range > 0 && state.position > state.low)
    {
        RECT done = client;
        // Multiplies before dividing, as integer division would otherwise drop the share. In a
        // client area 200 high with range 0 to 100, position 25 gives top 200 - 200 * 25 / 100 =
        // 150, so the lowest quarter is filled.
        if (GetWindowLongPtrW(bar, GWL_STYLE) & PBS_VERTICAL)
            done.top =
                client.bottom - (client.bottom - client.top) * (state.position - state.low) / range;
        else
            done.right =
                client.left + (client.right - client.left) * (state.position - state.low) / range;
        HBRUSH barBrush = CreateSolidBrush(fill);
        FillRect(dc, &done, barBrush);
        DeleteObject(barBrush);
    }
    EndPaint(bar, &ps);
}
} // namespace

namespace comctl
{
LRESULT CALLBACK ProgressProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        user::createControlState<ProgressState>(bar);
    ProgressState* state = user::controlState<ProgressState>(bar);
    if (!state)
        return DefWindowProcW(bar, message, wParam, lParam);
    switch (message)
    {
    case WM_NCDESTROY:
        user::destroyControlState<ProgressState>(bar);
        return 0;
    case PBM_SETRANGE:
    case PBM_SETRANGE32:
    {
        // The old range is returned as two 16-bit halves, so limits set by PBM_SETRANGE32 may be
        // cut; PBM_GETRANGE gives them whole.
        const LRESULT previous =
            MAKELONG(static_cast<WORD>(state->low), static_cast<WORD>(state->high));
        if (message == PBM_SETRANGE)
        {
            // The cast to short keeps the sign: 0xFFF6 becomes -10, not 65526.
            state->low = static_cast<short>(LOWORD(lParam));
            state->high = static_cast<short>(HIWORD(lParam));
        }
        else
        {
            state->low = static_cast<int>(wParam);
            state->high = static_cast<int>(lParam);
        }
        move(bar, *state, clamped(*state, state->position));
        // Needed even if the position stayed the same, because a new range changes the share it
        // stands for.
        InvalidateRect(bar, nullptr, TRUE);
        return previous;
    }
    case PBM_GETRANGE:
        if (lParam)
            *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{state->low, state->high};
        return wParam ? state->low : state->high;
    case PBM_SETPOS:
        return move(bar, *state, clamped(*state, static_cast<int>(wParam)));
    case PBM_DELTAPOS:
        return move(bar, *state, clamped(*state, state->position + static_cast<int>(wParam)));
    case PBM_GETPOS:
        return state->position;
    case PBM_SETSTEP:
    {
        const int previous = state->step;
        state->step = static_cast<int>(wParam);
        return previous;
    }
    case PBM_STEPIT:
    {
        // Past the end the bar starts over from the beginning.
        int next = state->position + state->step;
        // With range 0 to 100 and step 10, position 95 gives 105 and wraps to 5; with step -10,
        // position 5 gives -5 and wraps to 95. A step longer than the range can still land outside
        // after wrapping, and the clamp catches that.
        if (next > state->high)
            next = state->low + (next - state->high);
        else if (next < state->low)
            next = state->high - (state->low - next);
        return move(bar, *state, clamped(*state, next));
    }
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR:
    {
        COLORREF& slot = message == PBM_SETBARCOLOR ? state->bar : state->background;
        const COLORREF previous = slot;
        slot = static_cast<COLORREF>(lParam);
        InvalidateRect(bar, nullptr, TRUE);
        return static_cast<LRESULT>(previous);
    }
    // Claims the erase as done, since paint fills the whole client area itself.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint(bar, *state);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(bar, message, wParam, lParam);
}
} // namespace comctl
