// The edit class: single-line and multi-line text fields.
#include "Desktop.h"
#include "SystemClasses.h"
#include "user/ControlState.h"

#include <windowsx.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <string_view>

namespace
{
// Also what EM_LIMITTEXT restores when it is given 0.
constexpr std::size_t kDefaultLimit = 0x7FFFFFFE;
// Drawing and hit testing both use it; if they differed, clicks would be measured from another
// place than the text starts.
constexpr int kMargin = 1;

// What an edit keeps beyond its window; the text itself lives in Window::text. It is made on
// WM_NCCREATE and destroyed on WM_NCDESTROY. selectionStart is the fixed end of the selection and
// may lie after selectionEnd, so code that needs a range takes the smaller and the larger of the
// two.
struct EditState
{
    HFONT font = nullptr;
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0; // the caret
    std::size_t limit = kDefaultLimit;
    bool modified = false;
    bool focused = false;
};

DWORD styleOf(HWND edit)
{
    return static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE));
}

// Returns a copy, so callers may alter it freely and must use storeText to write it back. Empty if
// the window is gone.
std::wstring textOf(HWND edit)
{
    if (const user::Window* window = user::window(edit))
        return window->text;
    return {};
}

// Looks the window up for each notification, so one sent after the edit has been destroyed does
// nothing.
void notify(HWND edit, WORD code)
{
    if (const user::Window* window = user::window(edit))
        user::notifyParent(*window, code);
}

// Goes straight to DefWindowProcW. Sending WM_SETTEXT to the edit would run EditProc's own case,
// which resets the selection and the modified flag. The text must end in a null.
void storeText(HWND edit, LPCWSTR text)
{
    DefWindowProcW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    InvalidateRect(edit, nullptr, TRUE);
}

// Replaces the selection with text, as typing does; false when nothing may change.
bool replaceSelection(HWND edit, EditState& state, std::wstring inserted)
{
    const DWORD style = styleOf(edit);
    // The case is changed before the insertion, so text already in the edit keeps its own.
    if (style & ES_UPPERCASE)
        std::transform(inserted.begin(), inserted.end(), inserted.begin(), std::towupper);
    if (style & ES_LOWERCASE)
        std::transform(inserted.begin(), inserted.end(), inserted.begin(), std::towlower);
    std::wstring text = textOf(edit);
    // Both ends are cut to the present length, because positions kept in the state must not reach
    // past the text when it is replaced.
    const std::size_t from = std::min({state.selectionStart, state.selectionEnd, text.size()});
    const std::size_t to =
        std::min(std::max(state.selectionStart, state.selectionEnd), text.size());
    // Room is the limit less what stays after the selection goes. With a limit of 10, 9 characters
    // and 2 selected, 7 stay and 3 fit. The inner min gives 0 where the text is already over the
    // limit; a plain unsigned subtraction would wrap to a huge number.
    const std::size_t room = state.limit - std::min(state.limit, text.size() - (to - from));
    // Text that is too long is cut to the room that is left. A deletion passes an empty string and
    // so does not come in here, even when the text is over the limit.
    if (inserted.size() > room)
    {
        inserted.resize(room);
        if (inserted.empty() && to == from)
        {
            notify(edit, EN_MAXTEXT);
            return false;
        }
    }
    text.replace(from, to - from, inserted);
    // The selection collapses to a caret just behind the inserted text.
    state.selectionStart = state.selectionEnd = from + inserted.size();
    state.modified = true;
    storeText(edit, text.c_str());
    return true;
}

// EN_UPDATE goes first, then EN_CHANGE. Callers finish with EditState before this call and do not
// touch it afterwards, since a parent that reacts may destroy the edit.
void changed(HWND edit)
{
    notify(edit, EN_UPDATE);
    notify(edit, EN_CHANGE);
}

void typeCharacter(HWND edit, EditState& state, wchar_t c)
{
    const DWORD style = styleOf(edit);
    if (style & ES_READONLY)
        return;
    if (c == L'\b')
    {
        const std::wstring text = textOf(edit);
        if (state.selectionStart == state.selectionEnd)
        {
            if (state.selectionEnd == 0)
                return;
            // With no selection, the character before the caret is selected and then replaced by
            // nothing, so Backspace shares the path of every other change.
            state.selectionStart = state.selectionEnd - 1;
        }
        if (replaceSelection(edit, state, L""))
            changed(edit);
        return;
    }
    // Either character becomes the pair \r\n, the form in which the edit stores a line end. A
    // single-line edit ignores both.
    if (c == L'\r' || c == L'\n')
    {
        if (!(style & ES_MULTILINE))
            return;
        if (replaceSelection(edit, state, L"\r\n"))
            changed(edit);
        return;
    }
    // Control characters other than Tab are dropped; Ctrl+A, for one, arrives as character 1.
    if (c < L' ' && c != L'\t')
        return;
    // Filters typing only. Text that comes through WM_SETTEXT or EM_REPLACESEL is not checked for
    // digits.
    if (style & ES_NUMBER && !(c >= L'0' && c <= L'9'))
        return;
    if (replaceSelection(edit, state, std::wstring(1, c)))
        changed(edit);
}

// Cuts the target to the text length, so callers may pass one position too many: Right at the end
// of 5 characters asks for 6 and stays at 5. When extending, selectionStart stays put as the
// anchor.
void moveCaret(HWND edit, EditState& state, std::size_t to, bool extend)
{
    state.selectionEnd = std::min(to, textOf(edit).size());
    if (!extend)
        state.selectionStart = state.selectionEnd;
    InvalidateRect(edit, nullptr, FALSE);
}

void keyDown(HWND edit, EditState& state, WPARAM key)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const std::size_t length = textOf(edit).size();
    switch (key)
    {
    case VK_LEFT:
        // Without Shift a selection collapses to its left edge and the caret takes no further
        // step: 2 to 5 becomes 2. Right does the same with the larger end.
        if (!shift && state.selectionStart != state.selectionEnd)
            moveCaret(edit, state, std::min(state.selectionStart, state.selectionEnd), false);
        else
            moveCaret(edit, state, state.selectionEnd == 0 ? 0 : state.selectionEnd - 1, shift);
        return;
    case VK_RIGHT:
        if (!shift && state.selectionStart != state.selectionEnd)
            moveCaret(edit, state, std::max(state.selectionStart, state.selectionEnd), false);
        else
            moveCaret(edit, state, state.selectionEnd + 1, shift);
        return;
    case VK_HOME:
        moveCaret(edit, state, 0, shift);
        return;
    case VK_END:
        moveCaret(edit, state, length, shift);
        return;
    case VK_DELETE:
        if (styleOf(edit) & ES_READONLY)
            return;
        if (state.selectionStart == state.selectionEnd)
        {
            if (state.selectionEnd >= length)
                return;
            // Selects the character after the caret, then deletes it as a selection, the mirror of
            // Backspace.
            state.selectionEnd += 1;
        }
        if (replaceSelection(edit, state, L""))
            changed(edit);
        return;
    default:
        return;
    }
}

// Counts in average character widths. Adding half a width picks the nearest gap between
// characters: at width 7 and margin 1, x = 11 gives (10 + 3) / 7 = 1 and x = 12 gives (11 + 3) / 7
// = 2. A click left of the margin counts as 0, one past the text as its end.
std::size_t characterAt(HWND edit, const EditState& state, int x)
{
    HDC dc = GetDC(edit);
    HGDIOBJ previous = user::selectControlFont(dc, state.font);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(edit, dc);
    const int column =
        (std::max(x - kMargin, 0) + metrics.tmAveCharWidth / 2) / metrics.tmAveCharWidth;
    return std::min(static_cast<std::size_t>(column), textOf(edit).size());
}

void paint(HWND edit, const EditState& state)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(edit, &ps);
    const DWORD style = styleOf(edit);
    // Read-only and disabled edits ask the parent for the colours of a static control, so they
    // look different from one that takes input.
    const bool plain = (style & ES_READONLY) || !IsWindowEnabled(edit);
    const HBRUSH brush =
        user::controlColorBrush(edit, dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    RECT client;
    GetClientRect(edit, &client);
    FillRect(dc, &client, brush);
    HGDIOBJ previous = user::selectControlFont(dc, state.font);
    // Comes after controlColorBrush, because a parent may set the text colour while choosing the
    // brush; the grey of a disabled edit has to win.
    if (!IsWindowEnabled(edit))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    std::wstring text = textOf(edit);
    // Only the local copy is masked, one star for each character; the window's text is untouched.
    if (style & ES_PASSWORD)
        text.assign(text.size(), L'*');
    RECT area{client.left + kMargin, client.top, client.right - kMargin, client.bottom};
    UINT format = DT_NOPREFIX | DT_EDITCONTROL;
    // A multi-line edit wraps at words unless ES_AUTOHSCROLL is set.
    if (style & ES_MULTILINE)
        format |= style & ES_AUTOHSCROLL ? 0u : static_cast<UINT>(DT_WORDBREAK);
    else
        format |= DT_SINGLELINE;
    // The alignment is a value in the two lowest bits and not a set of flags, so it is masked and
    // compared. ES_LEFT is 0 and needs no format bit.
    if ((style & 3) == ES_CENTER)
        format |= DT_CENTER;
    else if ((style & 3) == ES_RIGHT)
        format |= DT_RIGHT;
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
    SelectObject(dc, previous);
    EndPaint(edit, &ps);
}
} // namespace

namespace user
{
// The state is made before the lookup, so it is there from WM_NCCREATE on, and that message still
// goes on to DefWindowProcW below. Messages that come earlier, or after WM_NCDESTROY, find no
// state and get the default handling.
LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        createControlState<EditState>(edit);
    EditState* state = controlState<EditState>(edit);
    if (!state)
        return DefWindowProcW(edit, message, wParam, lParam);
    switch (message)
    {
    case WM_NCDESTROY:
        destroyControlState<EditState>(edit);
        return 0;
    case WM_GETDLGCODE:
    {
        // These answers steer the dialog manager: the arrows stay in the edit, and setDialogFocus
        // selects the text on entry. Enter and Escape still go to the dialog for a single-line
        // edit.
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (styleOf(edit) & ES_MULTILINE)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(edit, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_SETTEXT:
    {
        // Text within the limit is stored as it was given, without a copy.
        const std::wstring_view given = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        // storeText needs a null at the end. The whole string has one, but a shortened view does
        // not, so only that case makes a copy.
        if (given.size() <= state->limit)
            storeText(edit, given.data());
        else
            storeText(edit, std::wstring(given.substr(0, state->limit)).c_str());
        // New text starts with the caret at 0 and counts as unmodified. This is done before the
        // parent is told, so a handler already sees the new state.
        state->selectionStart = state->selectionEnd = 0;
        state->modified = false;
        // Only a single-line edit reports text set by a program; a multi-line one stays silent.
        if (!(styleOf(edit) & ES_MULTILINE))
            changed(edit);
        return TRUE;
    }
    case WM_CHAR:
        typeCharacter(edit, *state, static_cast<wchar_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        keyDown(edit, *state, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != edit)
            SetFocus(edit);
        // SetFocus runs focus handlers that may destroy the edit, so the old pointer is not reused
        // and the state is looked up again.
        if ((state = controlState<EditState>(edit)))
            moveCaret(edit, *state, characterAt(edit, *state, GET_X_LPARAM(lParam)),
                      (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(edit, nullptr, FALSE);
        notify(edit, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        InvalidateRect(edit, nullptr, FALSE);
        notify(edit, EN_KILLFOCUS);
        return 0;
    case EM_GETSEL:
    {
        const auto from = static_cast<DWORD>(std::min(state->selectionStart, state->selectionEnd));
        const auto to = static_cast<DWORD>(std::max(state->selectionStart, state->selectionEnd));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = from;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = to;
        // The pointers receive the full positions, while the packed result has 16 bits for each:
        // position 70000 is returned there as 65535.
        return MAKELONG(std::min<DWORD>(from, 0xFFFF), std::min<DWORD>(to, 0xFFFF));
    }
    case EM_SETSEL:
    {
        const std::size_t length = textOf(edit).size();
        const auto start = static_cast<INT_PTR>(wParam);
        const auto end = static_cast<INT_PTR>(lParam);
        // A start of -1 drops the selection and leaves the caret where it is. Otherwise a negative
        // end means the end of the text, so 0 and -1 select everything, as setDialogFocus does.
        // The ends are not sorted: 3 and 1 put the caret at 1.
        if (start == -1)
            state->selectionStart = state->selectionEnd;
        else
        {
            state->selectionStart =
                std::min(static_cast<std::size_t>(std::max<INT_PTR>(start, 0)), length);
            state->selectionEnd =
                end < 0 ? length : std::min(static_cast<std::size_t>(end), length);
        }
        InvalidateRect(edit, nullptr, FALSE);
        return 0;
    }
    case EM_REPLACESEL:
        // A null text counts as empty and so deletes the selection. ES_READONLY does not stop this
        // message, only typing and Delete.
        if (replaceSelection(edit, *state, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L""))
            changed(edit);
        return 0;
    case EM_GETMODIFY:
        return state->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        state->modified = wParam != 0;
        return 0;
    case EM_LIMITTEXT:
        // Text that is already longer is not cut; replaceSelection then finds no room until enough
        // has been removed.
        state->limit = wParam ? static_cast<std::size_t>(wParam) : kDefaultLimit;
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(state->limit);
    case EM_SETREADONLY:
    {
        const DWORD style = styleOf(edit);
        // The style bit is the only record of this, and typing, Delete and painting read it afresh
        // each time. The redraw is needed because the colours change with it.
        SetWindowLongPtrW(
            edit, GWL_STYLE,
            static_cast<LONG_PTR>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
        InvalidateRect(edit, nullptr, TRUE);
        return TRUE;
    }
    case EM_GETLINECOUNT:
    {
        const std::wstring text = textOf(edit);
        // An empty text counts as one line, and each \n adds one: "a\r\nb" gives 2.
        return 1 + static_cast<LRESULT>(std::count(text.begin(), text.end(), L'\n'));
    }
    case WM_ENABLE:
        InvalidateRect(edit, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, because paint fills the whole client area itself;
        // erasing it first would only flicker.
        return 1;
    case WM_PAINT:
        paint(edit, *state);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(edit, message, wParam, lParam);
}
} // namespace user
