// The static class: texts, pictures, frames and rectangles.
#include "Desktop.h"
#include "Images.h"
#include "SystemClasses.h"
#include "user/ControlState.h"
#include "user/Headless.h"

#include <gdi/Drawing.h>

namespace
{
// Holds bare handles: destroying the control deletes neither the font nor the image.
struct StaticState
{
    HFONT font = nullptr;
    HANDLE image = nullptr;
};

// The types are numbers in the low style bits, not flags, so they must be masked out and compared
// for equality.
DWORD typeOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & SS_TYPEMASK;
}

bool showsText(DWORD type)
{
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
           type == SS_LEFTNOWORDWRAP;
}

// The control's type, not the handle, decides how the image is measured. The bitmap record starts
// zeroed, so a handle that GetObjectW cannot read gives 0 by 0, and fitToImage then leaves the
// window's size alone.
SIZE imageSize(HWND window, HANDLE image)
{
    if (typeOf(window) == SS_ICON)
        return user::iconSize(static_cast<HICON>(image));
    BITMAP bitmap{};
    GetObjectW(image, sizeof(bitmap), &bitmap);
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
}

// A picture control takes the size of its image unless it centres it.
void fitToImage(HWND window, HANDLE image)
{
    if (!image || (GetWindowLongPtrW(window, GWL_STYLE) & (SS_CENTERIMAGE | SS_REALSIZEIMAGE)))
        return;
    const SIZE size = imageSize(window, image);
    if (size.cx == 0 || size.cy == 0)
        return;
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A picture named by resource id in its text ("\xFFFF" followed by the id).
HANDLE loadNamedImage(HWND window, LPCWSTR name, HINSTANCE instance)
{
    // The order matters: a name may be a bare ordinal instead of a pointer, and reading its first
    // character would then access an invalid address.
    if (!name || IS_INTRESOURCE(name) || name[0] != 0xFFFF)
        return nullptr;
    // The character after the marker is the id itself, so 0xFFFF followed by 101 loads resource
    // 101.
    const LPCWSTR id = MAKEINTRESOURCEW(name[1]);
    if (typeOf(window) == SS_BITMAP)
        return LoadBitmapW(instance, id);
    if (typeOf(window) == SS_ICON)
        return LoadIconW(instance, id);
    return nullptr;
}

// Simple text stays on one line and may run past the rectangle. SS_LEFTNOWORDWRAP breaks only at
// the text's own line breaks, while the other types also wrap at words.
UINT textFormat(DWORD style)
{
    UINT format = style & SS_NOPREFIX ? DT_NOPREFIX : 0;
    if (style & SS_ENDELLIPSIS)
        format |= DT_END_ELLIPSIS;
    switch (style & SS_TYPEMASK)
    {
    case SS_CENTER:
        return format | DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_RIGHT:
        return format | DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
    case SS_SIMPLE:
        return format | DT_SINGLELINE | DT_NOCLIP;
    case SS_LEFTNOWORDWRAP:
        return format | DT_EXPANDTABS;
    default:
        return format | DT_WORDBREAK | DT_EXPANDTABS;
    }
}

void paint(HWND window, const StaticState& state)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD type = style & SS_TYPEMASK;
    RECT client;
    GetClientRect(window, &client);
    HGDIOBJ previousFont = user::selectControlFont(dc, state.font);
    // Asked for before the text is drawn, because a WM_CTLCOLORSTATIC handler may set colours in
    // the device context. The grey for a disabled control is set later and so wins over them.
    const HBRUSH brush = user::controlColorBrush(window, dc, WM_CTLCOLORSTATIC);
    if (showsText(type) || type == SS_BITMAP || type == SS_ICON)
        FillRect(dc, &client, brush);
    if (showsText(type))
    {
        if (!IsWindowEnabled(window))
            SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        const int length = GetWindowTextLengthW(window);
        // GetWindowTextW also writes a terminator, so the buffer has one character more than the
        // text; the resize below drops it again.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(window, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        DrawTextW(dc, text.c_str(), length, &client, textFormat(style));
    }
    else if ((type == SS_BITMAP || type == SS_ICON) && state.image)
    {
        const SIZE size = imageSize(window, state.image);
        RECT at{0, 0, size.cx, size.cy};
        if (style & SS_CENTERIMAGE)
            at = RECT{(client.right - size.cx) / 2, (client.bottom - size.cy) / 2,
                      (client.right + size.cx) / 2, (client.bottom + size.cy) / 2};
        gdi::drawImage(dc, reinterpret_cast<std::uintptr_t>(state.image), at,
                       user::headless::imageName(state.image));
    }
    else if (type >= SS_BLACKRECT && type <= SS_WHITERECT)
    {
        constexpr int kColors[] = {BLACK_BRUSH, GRAY_BRUSH, WHITE_BRUSH};
        // The three rectangle types are consecutive, so the difference is an index from 0 to 2:
        // SS_GRAYRECT gives 1, the grey brush. The frame types below work the same way.
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(kColors[type - SS_BLACKRECT])));
    }
    else if ((type >= SS_BLACKFRAME && type <= SS_WHITEFRAME) || type == SS_ETCHEDFRAME)
    {
        constexpr int kColors[] = {BLACK_BRUSH, GRAY_BRUSH, WHITE_BRUSH};
        const HBRUSH frame =
            type == SS_ETCHEDFRAME
                ? GetSysColorBrush(COLOR_BTNSHADOW)
                : static_cast<HBRUSH>(GetStockObject(kColors[type - SS_BLACKFRAME]));
        FrameRect(dc, &client, frame);
    }
    // The earlier font must go back in before EndPaint, which ends the use of this device context.
    SelectObject(dc, previousFont);
    EndPaint(window, &ps);
}

// The parent hears of clicks and enabling only if the control has SS_NOTIFY.
void notify(HWND window, WORD code)
{
    if (GetWindowLongPtrW(window, GWL_STYLE) & SS_NOTIFY)
        if (const user::Window* found = user::window(window))
            user::notifyParent(*found, code);
}
} // namespace

namespace user
{
// Creates the state at WM_NCCREATE and looks it up for every message; without one, the default
// procedure answers. Cases that change what is shown invalidate the window and leave the drawing
// to WM_PAINT.
LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        createControlState<StaticState>(window);
    StaticState* state = controlState<StaticState>(window);
    if (!state)
        return DefWindowProcW(window, message, wParam, lParam);
    switch (message)
    {
    case WM_NCCREATE:
    {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        state->image = loadNamedImage(window, create->lpszName, create->hInstance);
        // Goes on to DefWindowProcW, whose result lets the creation continue.
        break;
    }
    case WM_CREATE:
        fitToImage(window, state->image);
        return 0;
    case WM_NCDESTROY:
        destroyControlState<StaticState>(window);
        return 0;
    case WM_NCHITTEST:
        // Without SS_NOTIFY the control is transparent to the mouse, so clicks go to the window
        // beneath and the button cases below see none from the pointer.
        return GetWindowLongPtrW(window, GWL_STYLE) & SS_NOTIFY ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_LBUTTONDOWN:
        notify(window, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        notify(window, STN_DBLCLK);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_SETTEXT:
    {
        const auto* text = reinterpret_cast<LPCWSTR>(lParam);
        // A picture name replaces the image and never reaches DefWindowProcW, so the window's
        // stored text stays as it was.
        if (text && text[0] == 0xFFFF)
        {
            state->image = loadNamedImage(
                window, text,
                reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)));
            fitToImage(window, state->image);
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        }
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case STM_SETIMAGE:
    case STM_SETICON:
    {
        const DWORD type = typeOf(window);
        // STM_SETIMAGE has the image kind in wParam and the handle in lParam, while STM_SETICON
        // has the handle in wParam. An image that does not match the control's type is refused and
        // the current one stays.
        const bool fits =
            message == STM_SETICON
                ? type == SS_ICON
                : (type == SS_BITMAP && wParam == IMAGE_BITMAP) ||
                      (type == SS_ICON && (wParam == IMAGE_ICON || wParam == IMAGE_CURSOR));
        if (!fits)
            return 0;
        // Returned to the sender, which can then dispose of it, since the control does not.
        HANDLE previous = state->image;
        state->image = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : lParam);
        fitToImage(window, state->image);
        InvalidateRect(window, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(state->image);
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        notify(window, wParam ? STN_ENABLE : STN_DISABLE);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased. Painting fills it for texts, pictures and rectangles;
        // a frame draws only its border and leaves the inside as it was.
        return 1;
    case WM_PAINT:
        paint(window, *state);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
} // namespace user
