// How a control keeps its state: the control allocates it when it is created
// (WM_NCCREATE), keeps the pointer in the first window extra bytes of its class
// (cbWndExtra = sizeof(void*)) and frees it when it goes (WM_NCDESTROY).
#pragma once

#include <windows.h>

namespace user
{
template <typename State>
State* controlState(HWND window)
{
    return reinterpret_cast<State*>(GetWindowLongPtrW(window, 0));
}

template <typename State>
State* createControlState(HWND window)
{
    auto* state = new State();
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(state));
    return state;
}

template <typename State>
void destroyControlState(HWND window)
{
    delete controlState<State>(window);
    SetWindowLongPtrW(window, 0, 0);
}

// The brush (and text colours in dc) that the control's parent chooses for it with
// a WM_CTLCOLOR message; the default colours when the parent leaves it.
WINUSERAPI HBRUSH controlColorBrush(HWND control, HDC dc, UINT message);
// Selects the font a control was given with WM_SETFONT, or the system font.
WINUSERAPI HGDIOBJ selectControlFont(HDC dc, HFONT font);
// Sends WM_NOTIFY with the header filled from the control.
WINUSERAPI LRESULT notifyParent(HWND control, NMHDR& header, UINT code);
} // namespace user
