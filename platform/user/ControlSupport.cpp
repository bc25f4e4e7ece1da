/*
 * Shared helpers through which controls ask their parent for colours, choose a font and send
 * WM_NOTIFY.
 */
#include "user/ControlState.h"

namespace user
{
HBRUSH controlColorBrush(HWND control, HDC dc, UINT message)
{
    // A control without a parent is asked for its own colours.
    HWND parent = GetParent(control);
    if (!parent)
        parent = control;
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    // The default handling also sets the text and background colours.
    if (!brush)
        brush = reinterpret_cast<HBRUSH>(DefWindowProcW(
            parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    return brush;
}

HGDIOBJ selectControlFont(HDC dc, HFONT font)
{
    return SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
}

LRESULT notifyParent(HWND control, NMHDR& header, UINT code)
{
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    header.code = code;
    const HWND parent = GetParent(control);
    if (!parent)
        return 0;
    // The parent receives the caller's own header, so changes it makes are visible afterwards.
    return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}
} // namespace user
