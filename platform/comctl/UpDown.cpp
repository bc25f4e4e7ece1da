// The up-down control: two arrows that step a position and tell the parent.
// A press sends UDN_DELTAPOS (which the parent may refuse) and then, whether or
// not the position could move, WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with
// SB_THUMBPOSITION; the release sends SB_ENDSCROLL.
#include "Controls.h"

#include <commctrl.h>
#include <user/ControlState.h>

#include <windowsx.h>

#include <algorithm>
#include <cwchar>
#include <string>

namespace
{
// Property names under which a subclassed buddy keeps its former window procedure and the up-down
// it drives. The presence of the first one also marks the buddy as already subclassed.
constexpr wchar_t kBuddyProcedure[] = L"UpDownBuddyProcedure";
constexpr wchar_t kBuddyOwner[] = L"UpDownBuddyOwner";

// One per control, created in WM_NCCREATE and destroyed in WM_NCDESTROY. The bounds are named by
// role, not by size: lower may be the greater number, as in the default range, where stepping
// towards upper counts down.
struct UpDownState
{
    HWND buddy = nullptr;
    int lower = 100; // the default range runs from 100 down to 0
    int upper = 0;
    int position = 0;
    int base = 10;
    // Set by a button press and cleared by the release or by losing the capture, so that a release
    // without a press sends no SB_ENDSCROLL.
    bool tracking = false;
};

DWORD styleOf(HWND updown)
{
    return static_cast<DWORD>(GetWindowLongPtrW(updown, GWL_STYLE));
}

// Hexadecimal goes through unsigned, so a negative position shows its two's complement: 255 gives
// 0xFF and -1 gives 0xFFFFFFFF.
std::wstring formatPosition(int position, int base)
{
    wchar_t text[32];
    if (base == 16)
        std::swprintf(text, 32, L"0x%X", static_cast<unsigned>(position));
    else
        std::swprintf(text, 32, L"%d", position);
    return text;
}

void showInBuddy(HWND updown, const UpDownState& state)
{
    if (state.buddy && styleOf(updown) & UDS_SETBUDDYINT)
        SetWindowTextW(state.buddy, formatPosition(state.position, state.base).c_str());
}

// Sorts the bounds first because lower may exceed upper. Wrapping jumps to the opposite end and
// drops the excess: in a range of 0 to 100, 103 becomes 0 and -1 becomes 100, while without
// UDS_WRAP they become 100 and 0.
int clampOrWrap(HWND updown, const UpDownState& state, int position)
{
    const int low = std::min(state.lower, state.upper);
    const int high = std::max(state.lower, state.upper);
    if (styleOf(updown) & UDS_WRAP)
    {
        if (position > high)
            return low;
        if (position < low)
            return high;
        return position;
    }
    return std::clamp(position, low, high);
}

// The message has room for just the low 16 bits of the position: 70000 arrives as 4464. A parent
// with a larger range has to ask with UDM_GETPOS32.
void sendScroll(HWND updown, WORD code, int position)
{
    const HWND parent = GetParent(updown);
    if (parent)
        SendMessageW(parent, styleOf(updown) & UDS_HORZ ? WM_HSCROLL : WM_VSCROLL,
                     MAKEWPARAM(code, static_cast<WORD>(position)),
                     reinterpret_cast<LPARAM>(updown));
}

// One step towards the upper bound (direction 1) or the lower bound (-1).
void step(HWND updown, int direction)
{
    UpDownState* state = user::controlState<UpDownState>(updown);
    if (!state)
        return;
    NMUPDOWN change{};
    change.iPos = state->position;
    // With the default range of 100 down to 0, direction 1 gives a delta of -1, which still moves
    // towards upper.
    change.iDelta = state->upper >= state->lower ? direction : -direction;
    // The parent's handler runs inside this call. The delta is read from change afterwards, so a
    // value written there by the handler is the one applied.
    if (user::notifyParent(updown, change.hdr, UDN_DELTAPOS) != 0)
        return;
    // The handler may have destroyed the control or set another position, so the state is looked
    // up again and the step starts from the position it holds now.
    state = user::controlState<UpDownState>(updown);
    if (!state)
        return;
    state->position = clampOrWrap(updown, *state, state->position + change.iDelta);
    showInBuddy(updown, *state);
    sendScroll(updown, SB_THUMBPOSITION, state->position);
}

// Stands in front of the buddy's own procedure when UDS_ARROWKEYS is set. The up and down arrow
// keys are consumed here and drive the up-down; other messages go on to the former procedure.
LRESULT CALLBACK BuddyProc(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both properties are read before any handling, because WM_NCDESTROY removes them while the
    // former procedure is still needed for the final call below.
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(buddy, kBuddyProcedure));
    const auto updown = static_cast<HWND>(GetPropW(buddy, kBuddyOwner));
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && IsWindow(updown))
    {
        step(updown, wParam == VK_UP ? 1 : -1);
        return 0;
    }
    if (message == WM_KEYUP && (wParam == VK_UP || wParam == VK_DOWN) && IsWindow(updown))
    {
        sendScroll(updown, SB_ENDSCROLL, user::controlState<UpDownState>(updown)->position);
        return 0;
    }
    if (message == WM_NCDESTROY)
    {
        // This is the window's last message: the properties are taken off and the former procedure
        // put back before that procedure sees the message itself.
        RemovePropW(buddy, kBuddyProcedure);
        RemovePropW(buddy, kBuddyOwner);
        SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return CallWindowProcW(previous, buddy, message, wParam, lParam);
}

void releaseBuddy(HWND buddy)
{
    // A missing property means that the buddy was not subclassed or has been released already, so
    // a second call does nothing. IsWindow covers a buddy destroyed before the up-down, whose
    // handle the state still holds.
    if (!buddy || !IsWindow(buddy) || !GetPropW(buddy, kBuddyProcedure))
        return;
    const auto previous = reinterpret_cast<WNDPROC>(RemovePropW(buddy, kBuddyProcedure));
    RemovePropW(buddy, kBuddyOwner);
    SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

// Places the control beside its buddy, which gives up the room (UDS_ALIGNRIGHT,
// UDS_ALIGNLEFT).
void alignToBuddy(HWND updown, HWND buddy)
{
    const DWORD style = styleOf(updown);
    if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)))
        return;
    const HWND parent = GetParent(updown);
    RECT own, rect;
    GetWindowRect(updown, &own);
    GetWindowRect(buddy, &rect);
    // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
    // client coordinates. The two points are the corners of the rectangle. The control's own
    // rectangle supplies just a width and needs no mapping.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    const int width = own.right - own.left;
    const int height = rect.bottom - rect.top;
    if (style & UDS_ALIGNRIGHT)
    {
        // A buddy from 10 to 110 and a control 16 wide end up as 10 to 94 and 94 to 110, so
        // together they cover the buddy's old place.
        MoveWindow(buddy, rect.left, rect.top, rect.right - rect.left - width, height, TRUE);
        MoveWindow(updown, rect.right - width, rect.top, width, height, TRUE);
    }
    else
    {
        MoveWindow(buddy, rect.left + width, rect.top, rect.right - rect.left - width, height,
                   TRUE);
        MoveWindow(updown, rect.left, rect.top, width, height, TRUE);
    }
}

// Lets go of the old buddy before taking the new one and returns the old handle. A handle that is
// not a window is stored as null, which leaves the control without a buddy.
HWND setBuddy(HWND updown, UpDownState& state, HWND buddy)
{
    const HWND previous = state.buddy;
    releaseBuddy(previous);
    state.buddy = buddy && IsWindow(buddy) ? buddy : nullptr;
    if (!state.buddy)
        return previous;
    alignToBuddy(updown, state.buddy);
    // Subclassing twice would store BuddyProc as its own predecessor, and it would then call
    // itself without end. A buddy that already serves another up-down therefore keeps its first
    // owner for the keys.
    if (styleOf(updown) & UDS_ARROWKEYS && !GetPropW(state.buddy, kBuddyProcedure))
    {
        const LONG_PTR original =
            SetWindowLongPtrW(state.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BuddyProc));
        SetPropW(state.buddy, kBuddyProcedure, reinterpret_cast<HANDLE>(original));
        SetPropW(state.buddy, kBuddyOwner, updown);
    }
    showInBuddy(updown, state);
    return previous;
}

// The position that the buddy's text shows, when it shows one.
bool readBuddy(HWND updown, UpDownState& state)
{
    // Without a buddy that shows the number, the stored position is the answer and counts as
    // valid.
    if (!state.buddy || !(styleOf(updown) & UDS_SETBUDDYINT))
        return true;
    wchar_t text[64];
    GetWindowTextW(state.buddy, text, 64);
    wchar_t* end = nullptr;
    // Base 16 accepts the 0x prefix that formatPosition writes. Empty text, or text with a rest
    // such as "12a" in base 10, fails and leaves the stored position as it was.
    const long value = std::wcstol(text, &end, state.base);
    if (end == text || *end != 0)
        return false;
    state.position = static_cast<int>(value);
    return true;
}

// Draws the two halves as framed boxes, split at the same middle that WM_LBUTTONDOWN tests. An odd
// pixel goes to the second half: a width of 17 gives 0 to 8 and 8 to 17.
void paint(HWND updown)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(updown, &ps);
    RECT client;
    GetClientRect(updown, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const bool horizontal = styleOf(updown) & UDS_HORZ;
    RECT first = client, second = client;
    if (horizontal)
        first.right = second.left = client.right / 2;
    else
        first.bottom = second.top = client.bottom / 2;
    FrameRect(dc, &first, GetSysColorBrush(COLOR_BTNSHADOW));
    FrameRect(dc, &second, GetSysColorBrush(COLOR_BTNSHADOW));
    EndPaint(updown, &ps);
}
} // namespace

namespace comctl
{
// Messages that come before WM_NCCREATE or after WM_NCDESTROY find no state and get the default
// handling. WM_NCCREATE itself creates the state and then also reaches DefWindowProcW, which has
// to approve the creation.
LRESULT CALLBACK UpDownProc(HWND updown, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        user::createControlState<UpDownState>(updown);
    UpDownState* state = user::controlState<UpDownState>(updown);
    if (!state)
        return DefWindowProcW(updown, message, wParam, lParam);
    switch (message)
    {
    case WM_CREATE:
        // The automatic buddy is the sibling just before this control in the z-order, so the buddy
        // has to be created first.
        if (styleOf(updown) & UDS_AUTOBUDDY)
            setBuddy(updown, *state, GetWindow(updown, GW_HWNDPREV));
        return 0;
    case WM_NCDESTROY:
        // The buddy handle lives in the state, so the buddy is released before the state is
        // destroyed.
        releaseBuddy(state->buddy);
        user::destroyControlState<UpDownState>(updown);
        return 0;
    case WM_LBUTTONDOWN:
    {
        RECT client;
        GetClientRect(updown, &client);
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The right half steps towards upper in a horizontal control, the top half in a vertical
        // one.
        const bool towardsUpper =
            styleOf(updown) & UDS_HORZ ? point.x >= client.right / 2 : point.y < client.bottom / 2;
        // The capture brings the button release here even when the mouse has left the control by
        // then.
        SetCapture(updown);
        state->tracking = true;
        step(updown, towardsUpper ? 1 : -1);
        return 0;
    }
    case WM_LBUTTONUP:
        if (state->tracking)
        {
            // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED back into this
            // procedure before it returns; the state is then looked up again.
            state->tracking = false;
            ReleaseCapture();
            if ((state = user::controlState<UpDownState>(updown)))
                sendScroll(updown, SB_ENDSCROLL, state->position);
        }
        return 0;
    case WM_CAPTURECHANGED:
        state->tracking = false;
        return 0;
    case UDM_SETRANGE:
        // Upper is in the low word and lower in the high word, both signed: a word of 0xFFFF means
        // -1.
        state->upper = static_cast<short>(LOWORD(lParam));
        state->lower = static_cast<short>(HIWORD(lParam));
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(state->upper), static_cast<WORD>(state->lower));
    case UDM_SETRANGE32:
        state->lower = static_cast<int>(wParam);
        state->upper = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = state->lower;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = state->upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32:
    {
        const int previous = state->position;
        // UDM_SETPOS carries a signed 16-bit position in the low word, UDM_SETPOS32 a full int.
        // Neither notifies the parent; the answer is the position before the change.
        const int wanted =
            message == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
        state->position = clampOrWrap(updown, *state, wanted);
        showInBuddy(updown, *state);
        return previous;
    }
    case UDM_GETPOS:
    {
        // Reading the buddy first takes over a number the user has typed. A high word of 1 reports
        // text that is no number, with the last known position in the low word.
        const bool valid = readBuddy(updown, *state);
        return MAKELONG(static_cast<WORD>(state->position), valid ? 0 : 1);
    }
    case UDM_GETPOS32:
    {
        const bool valid = readBuddy(updown, *state);
        // The flag reports an error, so it is the opposite of valid.
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = valid ? FALSE : TRUE;
        return state->position;
    }
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(setBuddy(updown, *state, reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(state->buddy);
    case UDM_SETBASE:
    {
        // Other bases are refused with 0, which cannot be mistaken for an earlier base.
        if (wParam != 10 && wParam != 16)
            return 0;
        const int previous = state->base;
        state->base = static_cast<int>(wParam);
        showInBuddy(updown, *state);
        return previous;
    }
    case UDM_GETBASE:
        return state->base;
    case WM_ERASEBKGND:
        // paint fills the whole client area, so a separate erase is not needed.
        return 1;
    case WM_PAINT:
        paint(updown);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(updown, message, wParam, lParam);
}
} // namespace comctl
