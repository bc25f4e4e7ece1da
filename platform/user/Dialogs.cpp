// Dialogs made from templates in resource modules: modeless and modal.
#include "Desktop.h"
#include "DialogManager.h"
#include "WindowOps.h"

#include <win32/resources.h>

#include <algorithm>
#include <cwchar>

namespace
{
using user::desktop;
using user::Window;

// Rounds to the nearest whole number, halves away from zero, for a positive denominator. mulDiv(8,
// 96, 72) is (768 + 36) / 72 = 11. The product is formed in long long so that it cannot overflow
// int.
int mulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    return static_cast<int>((product >= 0 ? product + denominator / 2 : product - denominator / 2) /
                            denominator);
}

// The width is the average over the 52 letters, rounded: an extent of 390 gives 390 / 26 = 15,
// then (15 + 1) / 2 = 8. The height is the full text height. Every later conversion for the dialog
// rests on this pair.
SIZE baseUnitsOf(HFONT font)
{
    static const wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SIZE extent;
    GetTextExtentPoint32W(dc, kAlphabet, 52, &extent);
    // The old font goes back in before the DC is released, so the dialog's font is no longer
    // selected anywhere and can be deleted.
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return SIZE{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height.
// Sizes are rounded on their own and not as the difference of two edges, so equal sizes in the
// template stay equal in pixels wherever the controls stand.
RECT toPixels(SIZE units, short x, short y, short cx, short cy)
{
    const int left = mulDiv(x, units.cx, 4);
    const int top = mulDiv(y, units.cy, 8);
    return RECT{left, top, left + mulDiv(cx, units.cx, 4), top + mulDiv(cy, units.cy, 8)};
}

// owns tells the caller whether the font is its to delete: false for the stock font, true for one
// created here.
HFONT dialogFont(const QelvaneDialogTemplate& dialog, bool& owns)
{
    owns = false;
    if (!(dialog.style & DS_SETFONT))
        return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    LOGFONTW font{};
    // A negative height asks for the character height without internal leading, which is what a
    // point size means. At 96 pixels per inch, 9 points give -12.
    font.lfHeight = -mulDiv(dialog.pointSize, 96, 72);
    font.lfWeight = dialog.weight ? dialog.weight : FW_NORMAL;
    font.lfItalic = dialog.italic;
    font.lfCharSet = DEFAULT_CHARSET;
    // One character less than the array is copied. The structure starts zeroed, so a long face
    // name still ends in a null.
    if (dialog.fontFace)
        std::wcsncpy(font.lfFaceName, dialog.fontFace, LF_FACESIZE - 1);
    owns = true;
    return CreateFontIndirectW(&font);
}

HWND createDialog(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC procedure, LPARAM param,
                  bool modal)
{
    HRSRC found = FindResourceW(instance, name, RT_DIALOG);
    if (!found)
        return nullptr;
    const auto& dialog =
        *static_cast<const QelvaneDialogTemplate*>(LockResource(LoadResource(instance, found)));
    bool ownsFont = false;
    const HFONT font = dialogFont(dialog, ownsFont);
    const SIZE units = baseUnitsOf(font);

    // The window is built hidden and shown only at the end, once its controls exist and
    // WM_INITDIALOG has run. Later tests for WS_VISIBLE must therefore read dialog.style, not
    // style.
    DWORD style = dialog.style & ~WS_VISIBLE;
    DWORD exStyle = dialog.exStyle;
    // Makes tab navigation enter this dialog when it sits inside another one, as collectControls
    // looks for this style.
    if (style & DS_CONTROL)
        exStyle |= WS_EX_CONTROLPARENT;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    const RECT client = toPixels(units, dialog.x, dialog.y, dialog.cx, dialog.cy);
    RECT frame{0, 0, client.right - client.left, client.bottom - client.top};
    // The template gives the size of the client area, so the frame is added to it. The position is
    // taken from the template and not moved by the frame.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    POINT position{client.left, client.top};
    // A template position is relative to the parent's client area. A child window takes it as it
    // is, a top-level one needs screen coordinates, and DS_ABSALIGN says they are screen
    // coordinates already.
    if (!(style & WS_CHILD) && parent && !(style & DS_ABSALIGN))
        ClientToScreen(parent, &position);
    const HWND handle =
        CreateWindowExW(exStyle, dialog.className ? dialog.className : L"#32770", dialog.caption,
                        style, position.x, position.y, frame.right - frame.left,
                        frame.bottom - frame.top, parent, nullptr, instance, nullptr);
    if (!handle)
    {
        if (ownsFont)
            DeleteObject(font);
        return nullptr;
    }
    Window* window = desktop().find(handle);
    // Attached only after the window exists, so messages sent during CreateWindowExW find no
    // DialogInfo. It has to be in place before the controls are made, since the loop below writes
    // defaultId, and before WM_INITDIALOG, whose handler may call EndDialog.
    window->dialog = std::make_unique<user::DialogInfo>();
    window->dialog->font = font;
    window->dialog->ownsFont = ownsFont;
    window->dialog->baseUnits = units;
    window->dialog->modal = modal;
    // Set after creation, so the dialog procedure sees none of the messages sent while the window
    // was made.
    SetWindowLongPtrW(handle, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));
    if (dialog.style & DS_SETFONT)
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    for (std::size_t i = 0; i < dialog.itemCount; ++i)
    {
        const QelvaneDialogItem& item = dialog.items[i];
        const RECT rect = toPixels(units, item.x, item.y, item.cx, item.cy);
        // A text that starts with 0xFFFF names a resource by number, so an item with an imageId
        // gets the two-part form and its own text is ignored.
        const wchar_t ordinal[] = {0xFFFF, static_cast<wchar_t>(item.imageId), 0};
        const wchar_t* text = item.imageId ? ordinal : (item.text ? item.text : L"");
        const HWND control = CreateWindowExW(
            item.exStyle | WS_EX_NOPARENTNOTIFY, item.className, text, item.style | WS_CHILD,
            rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, handle,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, nullptr);
        if (!control)
        {
            // With DS_NOFAILCREATE a control that cannot be made is left out and the dialog goes
            // on. Otherwise the half-built dialog is destroyed, and the controls already made go
            // with it.
            if (dialog.style & DS_NOFAILCREATE)
                continue;
            DestroyWindow(handle);
            return nullptr;
        }
        if (dialog.style & DS_SETFONT)
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The class is checked because the low style bits mean something else elsewhere: ES_CENTER
        // has the same value as BS_DEFPUSHBUTTON. Once defaultId holds an id other than IDOK,
        // later default buttons no longer change it.
        if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            user::isClass(*desktop().find(control), L"Button") && window->dialog->defaultId == IDOK)
            window->dialog->defaultId = item.id;
    }
    // Asked for the default focus, the dialog gives it to its first tab stop as the
    // initialisation left them; a hidden dialog inside another window takes none.
    const HWND first = GetNextDlgTabItem(handle, nullptr, FALSE);
    // A zero answer means the procedure has set the focus itself. The handler may also have
    // destroyed the dialog, so the handle is tested again here and in the steps that follow.
    if (SendMessageW(handle, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) &&
        IsWindow(handle) && (!(dialog.style & DS_CONTROL) || (dialog.style & WS_VISIBLE)))
    {
        if (const HWND focus = GetNextDlgTabItem(handle, nullptr, FALSE))
            user::setDialogFocus(handle, focus);
    }
    if (IsWindow(handle) && dialog.style & WS_VISIBLE)
        ShowWindow(handle, SW_SHOWNORMAL);
    return IsWindow(handle) ? handle : nullptr;
}
} // namespace

extern "C" HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent,
                                   DLGPROC procedure, LPARAM param)
{
    return createDialog(instance, templateName, parent, procedure, param, false);
}

extern "C" INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent,
                                   DLGPROC procedure, LPARAM param)
{
    // The parent may be a control inside a window. Its top-level window is taken as the owner, so
    // that disabling it shuts off the whole window.
    const HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    // Remembers whether the owner was enabled, so that the cleanup does not enable one that was
    // disabled before the call.
    const bool disableOwner = owner && IsWindowEnabled(owner);
    const HWND dialog = createDialog(instance, templateName, owner, procedure, param, true);
    if (!dialog)
        return -1;
    // The dialog may be destroyed while the loop runs, yet ended and result are read afterwards;
    // keep holds the Window, and with it the DialogInfo, until the function returns.
    auto keep = desktop().share(dialog);
    user::DialogInfo& info = *keep->dialog;
    // EndDialog may already have been called from WM_INITDIALOG. Then the owner is not disabled,
    // the loop is not entered and the result is returned at once.
    if (disableOwner && !info.ended)
        EnableWindow(owner, FALSE);
    // Shown even if the template lacks WS_VISIBLE, since a hidden modal dialog would leave the
    // user facing a disabled owner.
    if (!info.ended && IsWindow(dialog) && !IsWindowVisible(dialog))
        ShowWindow(dialog, SW_SHOWNORMAL);
    // The owner comes back and the dialog goes also when the loop is left by an
    // exception.
    struct Cleanup
    {
        HWND owner;
        HWND dialog;
        bool enableOwner;
        ~Cleanup()
        {
            // The owner is enabled before the dialog is destroyed: activation then can go back to
            // it, which a disabled window could not take.
            if (enableOwner && IsWindow(owner))
                EnableWindow(owner, TRUE);
            if (IsWindow(dialog))
                DestroyWindow(dialog);
        }
    } cleanup{owner, dialog, disableOwner};
    MSG message;
    while (!info.ended && IsWindow(dialog))
    {
        // The peek only looks, so the message stays for GetMessageW. When the queue is empty the
        // owner hears WM_ENTERIDLE before the loop blocks, unless DS_NOIDLEMSG is set.
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) && owner &&
            !(GetWindowLongPtrW(dialog, GWL_STYLE) & DS_NOIDLEMSG))
            SendMessageW(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
        // Both the peek and WM_ENTERIDLE can run handlers that end the dialog; without this second
        // test the loop could block waiting for one already finished.
        if (info.ended || !IsWindow(dialog))
            break;
        if (!GetMessageW(&message, nullptr, 0, 0))
        {
            // GetMessageW has taken WM_QUIT off the queue. It is posted again with the same exit
            // code so that the loop outside this one ends too.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (!IsDialogMessageW(dialog, &message))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // The value -1 covers failed creation above as well as a dialog that went away, or a loop that
    // was quit, without EndDialog.
    return info.ended ? info.result : -1;
}

// Only records the end and the result; the window is destroyed by DialogBoxParamW once its loop
// sees ended. Code after this call in a handler still runs with a living dialog. A modeless dialog
// is marked too, but stays until its owner destroys it.
extern "C" BOOL EndDialog(HWND dialog, INT_PTR result)
{
    Window* window = user::window(dialog);
    if (!window || !window->dialog)
        return FALSE;
    window->dialog->ended = true;
    window->dialog->result = result;
    if (window->dialog->modal && window->owner)
        EnableWindow(window->owner, TRUE);
    // Wakes a modal loop that waits for a message.
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}

// Looks at direct children only, not inside nested containers, and the first match wins if an id
// occurs twice.
extern "C" HWND GetDlgItem(HWND dialog, int id)
{
    const Window* window = user::window(dialog);
    if (!window)
        return nullptr;
    for (HWND child : window->children)
        if (const Window* c = desktop().find(child); c && c->id == id)
            return child;
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

// Returns 0 for a missing control as well, so callers cannot tell that from a control that
// answered 0.
extern "C" LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam,
                                       LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageW(control, message, wParam, lParam) : 0;
}

extern "C" BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowTextW(control, text) : FALSE;
}

extern "C" UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
    {
        // A missing control still leaves an empty string, so the caller's buffer is readable
        // either way.
        if (text && maxCount > 0)
            text[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(control, text, maxCount));
}

extern "C" BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessageW(control, BM_SETCHECK, check, 0);
    return TRUE;
}

extern "C" UINT IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}

// Each id from first to last is set or cleared, and ids without a control are passed over. With 10
// to 12 and check 11, 10 and 12 are cleared. A check outside the range clears them all.
extern "C" BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
    for (int id = first; id <= last; ++id)
        if (HWND control = GetDlgItem(dialog, id))
            SendMessageW(control, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

// Converts each edge by itself, unlike toPixels, which rounds the size. With a base width of 7,
// edges 10 and 20 give 18 and 35, while a control at 10 with width 10 ends at 18 + 18 = 36.
extern "C" BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    const Window* window = user::window(dialog);
    if (!window || !window->dialog || !rect)
        return FALSE;
    const SIZE units = window->dialog->baseUnits;
    *rect = RECT{mulDiv(rect->left, units.cx, 4), mulDiv(rect->top, units.cy, 8),
                 mulDiv(rect->right, units.cx, 4), mulDiv(rect->bottom, units.cy, 8)};
    return TRUE;
}

// Measured with the system font: width in the low word, height in the high word. A dialog with its
// own font has other units, which MapDialogRect uses.
extern "C" LONG GetDialogBaseUnits()
{
    const SIZE units = baseUnitsOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    return MAKELONG(units.cx, units.cy);
}
