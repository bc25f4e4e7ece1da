// The button class: push buttons, check boxes, radio buttons and group boxes.
#include "Desktop.h"
#include "SystemClasses.h"
#include "user/ControlState.h"

#include <windowsx.h>

#include <algorithm>

namespace
{
constexpr int kBoxSize = 13;
constexpr int kBoxGap = 4;

// What one button remembers between messages. It is created on WM_NCCREATE and destroyed on
// WM_NCDESTROY, so a pointer to it must be fetched again after calls that can destroy the window.
struct ButtonState
{
    HFONT font = nullptr;
    UINT check = BST_UNCHECKED;
    // Held down by the mouse or the space bar. During a mouse press it goes off and on as the
    // pointer leaves and re-enters the button.
    bool pushed = false;
    bool focused = false;
    // A mouse press that began on this button is still under way; it stays set while the pointer
    // is outside.
    bool tracking = false;
    // Just the handle: BM_SETIMAGE gives the previous one back to its sender, and nothing here
    // frees either.
    HANDLE image = nullptr;
};

DWORD typeOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & BS_TYPEMASK;
}

bool isPush(DWORD type)
{
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool isRadio(DWORD type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool isCheckable(DWORD type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE || isRadio(type);
}

// The siblings of the button's group: from the WS_GROUP control at or before it
// to the next WS_GROUP control.
std::vector<HWND> groupOf(HWND button)
{
    const user::Window* window = user::window(button);
    if (!window)
        return {};
    const auto& siblings = user::desktop().siblingsOf(*window);
    auto at = std::find(siblings.begin(), siblings.end(), button);
    // The button itself is tested first, so one with WS_GROUP starts its own group. With siblings
    // A (WS_GROUP), B, C, D (WS_GROUP) and button B, start stops at A and end at D, giving A, B,
    // C.
    auto start = at;
    while (start != siblings.begin() && !(GetWindowLongPtrW(*start, GWL_STYLE) & WS_GROUP))
        --start;
    auto end = at + 1;
    while (end != siblings.end() && !(GetWindowLongPtrW(*end, GWL_STYLE) & WS_GROUP))
        ++end;
    // The result is a copy, so the caller can send messages while looping even if the list of
    // siblings changes.
    return std::vector<HWND>(start, end);
}

// Carries out a completed click from the mouse or the space bar. The check changes before the
// parent is told, so a BN_CLICKED handler that asks for it gets the new value. The notification
// comes last and state isn't used after it, as the handler may destroy the button.
void click(HWND button, ButtonState& state)
{
    const DWORD type = typeOf(button);
    // Just the automatic types change their own check; the others leave that to the parent. The
    // three-state type cycles unchecked (0), checked (1), indeterminate (2) and back to 0.
    if (type == BS_AUTOCHECKBOX)
        state.check = state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    else if (type == BS_AUTO3STATE)
        state.check = (state.check + 1) % 3;
    else if (type == BS_AUTORADIOBUTTON)
    {
        // The others are unchecked by message, so that each updates its own state and repaints
        // itself.
        for (HWND other : groupOf(button))
            if (other != button && typeOf(other) == BS_AUTORADIOBUTTON)
                SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
        state.check = BST_CHECKED;
    }
    InvalidateRect(button, nullptr, FALSE);
    if (const user::Window* window = user::window(button))
        user::notifyParent(*window, BN_CLICKED);
}

void paint(HWND button, const ButtonState& state)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(button, &ps);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
    const DWORD type = style & BS_TYPEMASK;
    HGDIOBJ previousFont = user::selectControlFont(dc, state.font);
    const HBRUSH brush =
        user::controlColorBrush(button, dc, isPush(type) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
    // Set after the brush was asked for, so that gray wins over a text color chosen along with it.
    if (!IsWindowEnabled(button))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT client;
    GetClientRect(button, &client);
    wchar_t text[512];
    GetWindowTextW(button, text, 512);
    const HBRUSH frame = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    SetBkMode(dc, TRANSPARENT);
    if (type == BS_GROUPBOX)
    {
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        // The frame's top edge runs through the middle of the caption: with a text height of 16 it
        // lies 8 below the client top.
        RECT border{client.left, client.top + metrics.tmHeight / 2, client.right, client.bottom};
        FrameRect(dc, &border, GetSysColorBrush(COLOR_BTNSHADOW));
        RECT caption{client.left + 8, client.top, client.right - 8, client.top + metrics.tmHeight};
        // DT_CALCRECT draws nothing but shrinks the rectangle to the text, so the fill that
        // follows wipes out the frame behind the caption and no more.
        DrawTextW(dc, text, -1, &caption, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        FillRect(dc, &caption, brush);
        DrawTextW(dc, text, -1, &caption, DT_LEFT | DT_SINGLELINE);
    }
    else if (isPush(type))
    {
        FillRect(dc, &client, brush);
        FrameRect(dc, &client, frame);
        if (type == BS_DEFPUSHBUTTON)
        {
            // A second frame one pixel further in makes the default button's border two pixels
            // thick.
            RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
            FrameRect(dc, &inner, frame);
        }
        // DT_VCENTER works only together with DT_SINGLELINE, so multiline text starts at the top.
        UINT format =
            DT_CENTER | (style & BS_MULTILINE ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
        DrawTextW(dc, text, -1, &client, format);
    }
    else
    {
        FillRect(dc, &client, brush);
        // Centers the box vertically: in a client area 23 high, (23 - 13) / 2 puts it from 5 to
        // 18.
        const LONG top = client.top + (client.bottom - client.top - kBoxSize) / 2;
        RECT box{client.left, top, client.left + kBoxSize, top + kBoxSize};
        if (style & BS_LEFTTEXT)
            box = RECT{client.right - kBoxSize, top, client.right, top + kBoxSize};
        FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
        FrameRect(dc, &box, frame);
        if (state.check != BST_UNCHECKED)
        {
            // The mark is a filled square inset by 3, so 7 by 7 in the box of 13; it is black when
            // checked and gray when indeterminate.
            RECT mark{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
            FillRect(dc, &mark,
                     state.check == BST_CHECKED ? frame : GetSysColorBrush(COLOR_GRAYTEXT));
        }
        // The label takes the width the box leaves, less the gap: with the box on the left it
        // starts at 13 + 4 = 17.
        RECT label = style & BS_LEFTTEXT
                         ? RECT{client.left, client.top, box.left - kBoxGap, client.bottom}
                         : RECT{box.right + kBoxGap, client.top, client.right, client.bottom};
        DrawTextW(dc, text, -1, &label,
                  style & BS_MULTILINE ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
    }
    if (state.focused && type != BS_GROUPBOX)
    {
        RECT focus{client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
        DrawFocusRect(dc, &focus);
    }
    SelectObject(dc, previousFont);
    EndPaint(button, &ps);
}

// Tells the dialog manager how to treat the button. The two push button codes let it move the
// default button around, and a group box answers as static because it takes no input.
UINT dialogCode(DWORD type)
{
    switch (type)
    {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

// Focus changes are reported only to parents that asked for them with BS_NOTIFY; BN_CLICKED
// doesn't depend on that style.
void notifyFocus(HWND button, WORD code)
{
    if (GetWindowLongPtrW(button, GWL_STYLE) & BS_NOTIFY)
        if (const user::Window* window = user::window(button))
            user::notifyParent(*window, code);
}
} // namespace

namespace user
{
LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Must come before the lookup, so that WM_NCCREATE already finds its state. Messages that
    // arrive before creation or after destruction find none and get the default handling.
    if (message == WM_NCCREATE)
        createControlState<ButtonState>(button);
    ButtonState* state = controlState<ButtonState>(button);
    if (!state)
        return DefWindowProcW(button, message, wParam, lParam);
    const DWORD type = typeOf(button);
    switch (message)
    {
    case WM_NCDESTROY:
        destroyControlState<ButtonState>(button);
        return 0;
    case WM_GETDLGCODE:
        return dialogCode(type);
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(button, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_NCHITTEST:
        // Lets the mouse through to the windows beneath, such as the controls a group box
        // surrounds.
        if (type == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click and has to count as a press, or
    // every other fast click would be lost.
    case WM_LBUTTONDBLCLK:
        if (type == BS_GROUPBOX)
            return 0;
        if (GetFocus() != button)
            SetFocus(button);
        SetCapture(button);
        // Changing focus and capture sends messages whose handlers may destroy the button, so the
        // state is looked up again before it is written.
        state = controlState<ButtonState>(button);
        if (!state)
            return 0;
        state->tracking = true;
        state->pushed = true;
        InvalidateRect(button, nullptr, FALSE);
        return 0;
    case WM_MOUSEMOVE:
        if (state->tracking)
        {
            RECT client;
            GetClientRect(button, &client);
            // Under capture the pointer can be left of or above the button, so the coordinates are
            // read as signed. The right and bottom edges are outside: a width of 75 takes x from 0
            // to 74.
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const bool inside =
                point.x >= 0 && point.y >= 0 && point.x < client.right && point.y < client.bottom;
            if (inside != state->pushed)
            {
                state->pushed = inside;
                InvalidateRect(button, nullptr, FALSE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (state->tracking)
        {
            RECT client;
            GetClientRect(button, &client);
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const bool inside =
                point.x >= 0 && point.y >= 0 && point.x < client.right && point.y < client.bottom;
            // Cleared before the capture is released, so that the WM_CAPTURECHANGED this causes
            // finds no press to cancel.
            state->tracking = false;
            state->pushed = false;
            ReleaseCapture();
            state = controlState<ButtonState>(button);
            // Letting go outside the button abandons the press without a click.
            if (state && inside)
                click(button, *state);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture in the middle of a press: the press is dropped and no
        // click follows.
        if (state->tracking && reinterpret_cast<HWND>(lParam) != button)
        {
            state->tracking = false;
            state->pushed = false;
            InvalidateRect(button, nullptr, FALSE);
        }
        return 0;
    case WM_KEYDOWN:
        // Key repeat sends further WM_KEYDOWN messages while space is held; the pushed test
        // ignores them. The click itself waits for the key to come up.
        if (wParam == VK_SPACE && type != BS_GROUPBOX && !state->pushed)
        {
            state->pushed = true;
            InvalidateRect(button, nullptr, FALSE);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && state->pushed)
        {
            state->pushed = false;
            click(button, *state);
        }
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(button, nullptr, FALSE);
        notifyFocus(button, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        // Losing the focus cancels a space press, as the later WM_KEYUP then finds the button not
        // pushed.
        state->pushed = false;
        InvalidateRect(button, nullptr, FALSE);
        notifyFocus(button, BN_KILLFOCUS);
        return 0;
    case BM_GETCHECK:
        return isCheckable(type) ? state->check : BST_UNCHECKED;
    // Setting the check by message doesn't notify the parent or touch the rest of a radio group;
    // click does both.
    case BM_SETCHECK:
        if (isCheckable(type) && state->check != wParam)
        {
            state->check = static_cast<UINT>(wParam) & 3;
            InvalidateRect(button, nullptr, FALSE);
        }
        return 0;
    case BM_GETSTATE:
        // The check fills the low two bits and the flags lie above them: checked, pushed and
        // focused gives 1 + 4 + 8 = 13.
        return (isCheckable(type) ? state->check : 0) | (state->pushed ? BST_PUSHED : 0) |
               (state->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        state->pushed = wParam != 0;
        InvalidateRect(button, nullptr, FALSE);
        return 0;
    case BM_SETSTYLE:
    {
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
        // Replaces the low 16 bits, which hold the button styles, and keeps the window styles
        // above: 0x50010000 with BS_DEFPUSHBUTTON (1) becomes 0x50010001.
        SetWindowLongPtrW(button, GWL_STYLE,
                          static_cast<LONG_PTR>((style & ~0xFFFFu) | (wParam & 0xFFFF)));
        if (lParam)
            InvalidateRect(button, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(button) && type != BS_GROUPBOX)
        {
            // Goes through the real mouse handling, with its focus change, capture and
            // notification. The point 0,0 counts as inside as long as the client area isn't empty.
            SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            SendMessageW(button, WM_LBUTTONUP, 0, 0);
        }
        return 0;
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(state->image);
    case BM_SETIMAGE:
    {
        HANDLE previous = state->image;
        state->image = reinterpret_cast<HANDLE>(lParam);
        InvalidateRect(button, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_SETTEXT:
    {
        // The default handling stores the text, which paint later reads back with GetWindowTextW.
        const LRESULT result = DefWindowProcW(button, message, wParam, lParam);
        InvalidateRect(button, nullptr, TRUE);
        return result;
    }
    case WM_ENABLE:
        // The text color depends on the enabled state, so the button has to be drawn again.
        InvalidateRect(button, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as done, since paint fills it. A group box fills only behind its
        // caption and leaves its interior as it is.
        return 1;
    case WM_PAINT:
        paint(button, *state);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(button, message, wParam, lParam);
}
} // namespace user
