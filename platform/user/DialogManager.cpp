// The dialog manager: the default dialog procedure, keyboard navigation between
// controls, and the tab and group order.
#include "DialogManager.h"

#include "Desktop.h"
#include "WindowOps.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
using user::desktop;
using user::Window;

// Asks for the visible style and not IsWindowVisible, since createDialog looks for tab stops
// before the dialog itself has been shown.
bool usable(const Window& window)
{
    return window.visibleStyle() && user::isEnabled(window);
}

// The controls of a dialog in tab order; controls that hold controls of their own
// (WS_EX_CONTROLPARENT) are entered rather than visited.
void collectControls(HWND parent, std::vector<HWND>& controls)
{
    const Window* window = desktop().find(parent);
    if (!window)
        return;
    for (HWND child : window->children)
    {
        const Window* c = desktop().find(child);
        // A hidden or disabled container is dropped here, before the recursion, so its whole
        // subtree leaves the tab order with it.
        if (!c || !usable(*c))
            continue;
        // The container itself is not added. With children A, P(B, C) and D, where P is a control
        // parent, the order is A, B, C, D.
        if (c->exStyle & WS_EX_CONTROLPARENT)
            collectControls(child, controls);
        else
            controls.push_back(child);
    }
}

bool hasTabStop(HWND control)
{
    return (GetWindowLongPtrW(control, GWL_STYLE) & WS_TABSTOP) != 0;
}

// Without a message the control is asked what it is in general. With one it gets the key in wParam
// and the MSG in lParam, so its answer can depend on that key.
UINT dialogCode(HWND control, const MSG* message = nullptr)
{
    return static_cast<UINT>(SendMessageW(control, WM_GETDLGCODE, message ? message->wParam : 0,
                                          reinterpret_cast<LPARAM>(message)));
}

// Null for an unknown window and for one that has no DialogInfo yet. The pointer is good only
// while the window lives, so look it up again after any call that can run a handler.
user::DialogInfo* dialogInfo(HWND dialog)
{
    Window* window = desktop().find(dialog);
    return window ? window->dialog.get() : nullptr;
}

// The checked radio button of the control's group, or the control itself.
HWND checkedInGroup(HWND dialog, HWND control)
{
    // Walks the group as a ring and stops on coming back to the start. GetNextDlgGroupItem gives
    // null for a window that no longer exists, which ends the walk as well.
    HWND current = control;
    do
    {
        if ((dialogCode(current) & DLGC_RADIOBUTTON) &&
            SendMessageW(current, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return current;
        current = GetNextDlgGroupItem(dialog, current, FALSE);
    } while (current && current != control);
    return control;
}

// Controls that report neither push button code are left alone: BM_SETSTYLE would turn a radio
// button or check box into a push button. The message is sent only when the state really changes,
// because it also redraws the button.
void setButtonDefault(HWND button, bool isDefault)
{
    const UINT code = dialogCode(button);
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        return;
    if (((code & DLGC_DEFPUSHBUTTON) != 0) != isDefault)
        SendMessageW(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// A disabled button swallows the click, but a missing one does not: WM_COMMAND then goes out with
// a null lParam. That is how Escape reaches the dialog procedure as IDCANCEL in a dialog without a
// cancel button.
void clickButton(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button))
        return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}
} // namespace

namespace user
{
void setDialogFocus(HWND dialog, HWND control)
{
    if (!control)
        return;
    // The code is read before the focus moves, and is used again below to decide where the default
    // button goes.
    const UINT code = dialogCode(control);
    if (code & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
    const HWND previous = GetFocus();
    SetFocus(control);
    // Looked up only after SetFocus, because the focus handlers run inside that call and may
    // destroy the dialog; a null here ends the work.
    DialogInfo* info = dialogInfo(dialog);
    if (!info)
        return;
    info->lastFocus = control;
    // The default push button follows the focus among push buttons and returns to
    // the dialog's default when the focus leaves them.
    const bool pushButton = (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    const HWND byDefault = GetDlgItem(dialog, static_cast<int>(info->defaultId));
    // A previous focus outside this dialog is not touched, so another window's button keeps its
    // look. If the previous control was no push button, setButtonDefault does nothing.
    if (previous && previous != control && IsChild(dialog, previous))
        setButtonDefault(previous, false);
    if (pushButton)
    {
        // Order matters: the dialog's own default gives up the look before the focused button
        // takes it, so two buttons are not left marked. defaultId itself stays as it was, which
        // lets the look return later.
        if (byDefault && byDefault != control)
            setButtonDefault(byDefault, false);
        setButtonDefault(control, true);
    }
    else if (byDefault)
        setButtonDefault(byDefault, true);
}
} // namespace user

extern "C" HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    std::vector<HWND> controls;
    collectControls(dialog, controls);
    std::vector<HWND> stops;
    std::copy_if(controls.begin(), controls.end(), std::back_inserter(stops), hasTabStop);
    // Without a single tab stop the caller gets its own control back, which is null when it asked
    // with null.
    if (stops.empty())
        return control;
    // The search runs over all collected controls, not just the stops, so Tab also continues from
    // the right place when the focus is on a control without WS_TABSTOP, such as a radio button
    // reached with an arrow key.
    auto at = std::find(controls.begin(), controls.end(), control);
    // A null control, or one that is not in the list, starts at the edge: the first stop going
    // forward, the last going back.
    if (!control || at == controls.end())
        return previous ? stops.back() : stops.front();
    const auto count = static_cast<std::ptrdiff_t>(controls.size());
    std::ptrdiff_t index = at - controls.begin();
    for (std::ptrdiff_t step = 0; step < count; ++step)
    {
        // Adding count - 1 steps back without going negative: with 5 controls, index 0 becomes (0
        // + 4) % 5 = 4. The loop takes count steps, so it ends on the starting control when that
        // is the only stop.
        index = (index + (previous ? count - 1 : 1)) % count;
        if (hasTabStop(controls[static_cast<std::size_t>(index)]))
            return controls[static_cast<std::size_t>(index)];
    }
    return control;
}

// The group is found among the control's siblings, so the dialog argument plays no part. It runs
// from the nearest WS_GROUP at or before the control up to the next WS_GROUP after it. With
// A(group), B, C, D(group), going forward from C gives A, since index 2 becomes (2 + 1) % 3 = 0.
extern "C" HWND GetNextDlgGroupItem(HWND, HWND control, BOOL previous)
{
    const Window* window = user::window(control);
    if (!window)
        return nullptr;
    const auto& siblings = desktop().siblingsOf(*window);
    auto at = std::find(siblings.begin(), siblings.end(), control);
    if (at == siblings.end())
        return control;
    // The control's own style is tested first, so a control with WS_GROUP starts its own group.
    // The first sibling starts one even without the style.
    auto start = at;
    while (start != siblings.begin() && !(GetWindowLongPtrW(*start, GWL_STYLE) & WS_GROUP))
        --start;
    auto end = at + 1;
    while (end != siblings.end() && !(GetWindowLongPtrW(*end, GWL_STYLE) & WS_GROUP))
        ++end;
    const std::vector<HWND> group(start, end);
    const auto count = static_cast<std::ptrdiff_t>(group.size());
    std::ptrdiff_t index = std::find(group.begin(), group.end(), control) - group.begin();
    // Takes count - 1 steps, passing over hidden and disabled members. If no other member is
    // usable, the control itself comes back, and callers read that as no move.
    for (std::ptrdiff_t step = 1; step < count; ++step)
    {
        index = (index + (previous ? count - 1 : 1)) % count;
        const Window* candidate = desktop().find(group[static_cast<std::size_t>(index)]);
        if (candidate && usable(*candidate))
            return candidate->handle;
    }
    return control;
}

// TRUE means the message has been dealt with, either as navigation or by dispatching it here, so a
// message loop must dispatch only after FALSE. In the key cases below, break means the control
// claimed the key and it goes on to the ordinary dispatch at the end.
extern "C" BOOL IsDialogMessageW(HWND dialog, LPMSG message)
{
    if (!message || !user::window(dialog) ||
        (message->hwnd != dialog && !IsChild(dialog, message->hwnd)))
        return FALSE;
    // Only keys can be dialog navigation: the control is asked about keys alone.
    const bool key = message->message == WM_KEYDOWN || message->message == WM_CHAR;
    const UINT code = key ? dialogCode(message->hwnd, message) : 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (message->message == WM_KEYDOWN)
    {
        switch (message->wParam)
        {
        case VK_TAB:
            if (code & (DLGC_WANTTAB | DLGC_WANTMESSAGE))
                break;
            if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), shift ? TRUE : FALSE))
            {
                // Tabbing into a radio group lands on its checked button, not on whichever member
                // carries the tab stop.
                if (dialogCode(next) & DLGC_RADIOBUTTON)
                    next = checkedInGroup(dialog, next);
                user::setDialogFocus(dialog, next);
            }
            return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        {
            if (code & (DLGC_WANTARROWS | DLGC_WANTMESSAGE))
                break;
            const bool back = message->wParam == VK_LEFT || message->wParam == VK_UP;
            const HWND next = GetNextDlgGroupItem(dialog, GetFocus(), back ? TRUE : FALSE);
            // GetNextDlgGroupItem returns the control itself when there is nowhere to go; moving
            // the focus then would select an edit's text again for nothing.
            if (next && next != GetFocus())
            {
                user::setDialogFocus(dialog, next);
                // Only automatic radio buttons are clicked, so their check follows the arrows.
                // Other radio buttons just get the focus.
                if (dialogCode(next) & DLGC_RADIOBUTTON &&
                    (GetWindowLongPtrW(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    SendMessageW(next, BM_CLICK, 0, 0);
            }
            return TRUE;
        }
        case VK_RETURN:
        {
            if (code & DLGC_WANTALLKEYS)
                break;
            // A focused push button wins over the dialog's default, so Enter presses what the user
            // is on.
            const HWND focus = GetFocus();
            if (focus && (dialogCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
                clickButton(dialog, GetDlgCtrlID(focus));
            else
            {
                // The default is asked for by message, which lets the dialog procedure answer for
                // itself. Without DC_HASDEFID in the high word the id is IDOK.
                const LRESULT id = SendMessageW(dialog, DM_GETDEFID, 0, 0);
                clickButton(dialog, HIWORD(id) == DC_HASDEFID ? LOWORD(id) : IDOK);
            }
            return TRUE;
        }
        case VK_ESCAPE:
            if (code & DLGC_WANTALLKEYS)
                break;
            clickButton(dialog, IDCANCEL);
            return TRUE;
        default:
            break;
        }
    }
    else if (message->message == WM_CHAR)
    {
        const wchar_t c = static_cast<wchar_t>(message->wParam);
        // Characters of navigation keys that the control did not claim are dropped, so a Tab,
        // Enter or Escape meant for the dialog is not also typed into the control.
        if (c == L'\t' && !(code & (DLGC_WANTTAB | DLGC_WANTMESSAGE | DLGC_WANTCHARS)))
            return TRUE;
        if ((c == L'\r' || c == 0x1B) && !(code & DLGC_WANTALLKEYS))
            return TRUE;
    }
    TranslateMessage(message);
    DispatchMessageW(message);
    return TRUE;
}

extern "C" LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    user::Window* window = desktop().find(dialog);
    if (!window)
        return 0;
    const user::ProcedureCall call(window);
    const auto procedure = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    if (procedure)
    {
        // Cleared before each call, so a handler that returns TRUE without setting a result gives
        // 0 and not the value of an earlier message.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR handled = procedure(dialog, message, wParam, lParam);
        // The dialog procedure may have destroyed the dialog; window must not be read past this
        // point unless it is still known.
        if (!desktop().find(dialog))
            return 0;
        if (handled)
        {
            switch (message)
            {
            // These messages carry their answer, a brush or the focus choice, in the procedure's
            // own return value. The others leave it in DWLP_MSGRESULT.
            case WM_CTLCOLORMSGBOX:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSCROLLBAR:
            case WM_CTLCOLORSTATIC:
            case WM_INITDIALOG:
                return handled;
            default:
                return GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
            }
        }
    }
    // Null while the window is still being created, as createDialog attaches the DialogInfo
    // afterwards; hence the tests on info below.
    user::DialogInfo* info = window->dialog.get();
    switch (message)
    {
    case WM_ERASEBKGND:
    {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        // The dialog sends itself WM_CTLCOLORDLG so that its procedure can choose the background.
        // A null answer falls back to the system's brush.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        if (!brush)
            brush = reinterpret_cast<HBRUSH>(
                DefWindowProcW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        RECT client;
        GetClientRect(dialog, &client);
        FillRect(dc, &client, brush);
        return TRUE;
    }
    case WM_ACTIVATE:
        if (!info)
            break;
        if (LOWORD(wParam) == WA_INACTIVE)
        {
            if (GetFocus() && IsChild(dialog, GetFocus()))
                info->lastFocus = GetFocus();
        }
        else
        {
            // The remembered control is used only while it is still inside the dialog; otherwise
            // the first tab stop is taken.
            HWND target = info->lastFocus && IsChild(dialog, info->lastFocus)
                              ? info->lastFocus
                              : GetNextDlgTabItem(dialog, nullptr, FALSE);
            if (target)
                user::setDialogFocus(dialog, target);
            else
                SetFocus(dialog);
        }
        return 0;
    // Focus given to the dialog itself is passed on to a control. With no target it stays here, so
    // the SetFocus(dialog) made on activation does not go round in a circle.
    case WM_SETFOCUS:
        if (info)
            if (HWND target = info->lastFocus && IsChild(dialog, info->lastFocus)
                                  ? info->lastFocus
                                  : GetNextDlgTabItem(dialog, nullptr, FALSE))
                user::setDialogFocus(dialog, target);
        return 0;
    case WM_CLOSE:
    {
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // Closing acts as the cancel button: a disabled one blocks it, a missing one does not. The
        // command is posted, so WM_CLOSE returns before the dialog procedure acts on it.
        if (!cancel || IsWindowEnabled(cancel))
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_NEXTDLGCTL:
    {
        // lParam decides how wParam is read: as the handle of the control when its low word is
        // nonzero, else as the direction, where nonzero means back.
        HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                     : GetNextDlgTabItem(dialog, GetFocus(), wParam ? TRUE : FALSE);
        user::setDialogFocus(dialog, target);
        return 0;
    }
    case DM_GETDEFID:
        return info && info->defaultId ? MAKELRESULT(info->defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (info)
        {
            // The old default gives up its look before defaultId changes, since afterwards its id
            // is no longer known here.
            if (HWND old = GetDlgItem(dialog, static_cast<int>(info->defaultId)))
                setButtonDefault(old, false);
            info->defaultId = static_cast<UINT>(wParam);
            if (HWND now = GetDlgItem(dialog, static_cast<int>(wParam)))
                setButtonDefault(now, true);
        }
        return TRUE;
    case WM_GETFONT:
        return info ? reinterpret_cast<LRESULT>(info->font) : 0;
    default:
        break;
    }
    return DefWindowProcW(dialog, message, wParam, lParam);
}
