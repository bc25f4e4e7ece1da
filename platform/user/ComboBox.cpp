// The combo box class, as a drop-down list: a list of texts of which one may be selected and
// shows as the window's text. The arrow keys and Home and End choose another entry and tell
// the parent with CBN_SELCHANGE; choosing by program tells nobody.
#include "Desktop.h"
#include "SystemClasses.h"
#include "user/ControlState.h"

#include <gdi/Drawing.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Keeps a list of texts and one selected index per control, and turns messages into changes of the
// two. ComboBoxProc creates the state at WM_NCCREATE, fetches it for each message and destroys it
// at WM_NCDESTROY. Keys pass through keyDown and choose, which notifies the parent, while CB_
// messages edit the list or call select directly and stay silent. The selection is either CB_ERR
// or a valid index into the items, and every edit of the list must keep it so, because painting
// indexes the items without a further check.
struct ComboBoxState
{
    HFONT font = nullptr;
    std::vector<std::wstring> items;
    int selection = CB_ERR;
};

void notify(HWND combo, WORD code)
{
    if (const user::Window* window = user::window(combo))
        user::notifyParent(*window, code);
}

// The window text is the selected entry's, empty without a selection.
void select(HWND combo, ComboBoxState& state, int index)
{
    state.selection = index;
    const std::wstring text = index == CB_ERR ? std::wstring() : state.items[index];
    // The default procedure is called directly because this control's own WM_SETTEXT handler
    // refuses text.
    DefWindowProcW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    InvalidateRect(combo, nullptr, TRUE);
}

// WPARAM is unsigned, so a caller's -1 becomes a huge number and fails this single comparison.
bool validIndex(const ComboBoxState& state, WPARAM index)
{
    return index < state.items.size();
}

// The user chooses an entry: the selection moves and the parent hears of it.
void choose(HWND combo, ComboBoxState& state, int index)
{
    // This must come before the clamp, whose upper bound would be -1 for an empty list, below its
    // lower bound of 0.
    if (state.items.empty())
        return;
    // Stepping past an end lands on the entry already selected: with 3 entries and the last one
    // selected, Down asks for 3 and gets 2, so nothing changes and the parent hears nothing.
    index = std::clamp(index, 0, static_cast<int>(state.items.size()) - 1);
    if (index == state.selection)
        return;
    select(combo, state, index);
    // The parent is told last, when the selection and the window text already agree, since its
    // handler runs before this returns and may query the combo or alter it.
    notify(combo, CBN_SELCHANGE);
}

void keyDown(HWND combo, ComboBoxState& state, WPARAM key)
{
    const int last = static_cast<int>(state.items.size()) - 1;
    switch (key)
    {
    case VK_DOWN:
    case VK_RIGHT:
        // Without a selection, the first arrow key in either direction picks the first entry.
        choose(combo, state, state.selection == CB_ERR ? 0 : state.selection + 1);
        break;
    case VK_UP:
    case VK_LEFT:
        choose(combo, state, state.selection == CB_ERR ? 0 : state.selection - 1);
        break;
    case VK_HOME:
        choose(combo, state, 0);
        break;
    case VK_END:
        choose(combo, state, last);
        break;
    default:
        break;
    }
}

void paint(HWND combo, const ComboBoxState& state)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(combo, &ps);
    RECT area;
    GetClientRect(combo, &area);
    // This goes before the text is drawn: the brush covers the old content, and the parent may set
    // the text colour in the device context while answering.
    FillRect(dc, &area, user::controlColorBrush(combo, dc, WM_CTLCOLOREDIT));
    const HGDIOBJ previous = user::selectControlFont(dc, state.font);
    if (state.selection != CB_ERR)
    {
        const std::wstring& text = state.items[state.selection];
        // Transparent mode leaves the brush's fill visible behind the letters.
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    }
    SelectObject(dc, previous);
    EndPaint(combo, &ps);
}
} // namespace

namespace user
{
LRESULT CALLBACK ComboBoxProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message then reaches the default branch, where DefWindowProcW stores the creation text
    // and answers TRUE so that creation goes on.
    if (message == WM_NCCREATE)
        createControlState<ComboBoxState>(combo);
    ComboBoxState* state = controlState<ComboBoxState>(combo);
    if (!state)
        return DefWindowProcW(combo, message, wParam, lParam);
    switch (message)
    {
    case WM_NCDESTROY:
        destroyControlState<ComboBoxState>(combo);
        return 0;
    case WM_GETDLGCODE:
        // This keeps a dialog from using the arrow keys to move between controls.
        return DLGC_WANTARROWS;
    case WM_SETFONT:
        // Only the handle is kept; the state does not delete the font when it is replaced.
        state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(combo, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    // A drop-down list shows only its entries.
    case WM_SETTEXT:
        return CB_ERR;
    case WM_KEYDOWN:
        keyDown(combo, *state, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        if (GetFocus() != combo)
            SetFocus(combo);
        return 0;
    case WM_SETFOCUS:
        notify(combo, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        notify(combo, CBN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        paint(combo, *state);
        return 0;
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
    {
        const LPCWSTR text = reinterpret_cast<LPCWSTR>(lParam);
        const auto count = state->items.size();
        // A negative index means the end, as for CB_ADDSTRING. An index equal to the count is also
        // valid and appends.
        const std::size_t at =
            message == CB_ADDSTRING || static_cast<INT_PTR>(wParam) < 0 ? count : wParam;
        if (at > count)
            return CB_ERR;
        state->items.insert(state->items.begin() + static_cast<std::ptrdiff_t>(at),
                            text ? text : L"");
        // The selection follows its entry: with entry 2 selected, inserting at 1 or 2 makes it 3.
        // The text stays the same, so no repaint is needed.
        if (state->selection != CB_ERR && static_cast<std::size_t>(state->selection) >= at)
            ++state->selection;
        return static_cast<LRESULT>(at);
    }
    case CB_DELETESTRING:
        if (!validIndex(*state, wParam))
            return CB_ERR;
        state->items.erase(state->items.begin() + static_cast<std::ptrdiff_t>(wParam));
        // Deleting the selected entry clears the selection and the text. Deleting an earlier one
        // only renumbers: selection 2 becomes 1 when entry 0 goes.
        if (state->selection == static_cast<int>(wParam))
            select(combo, *state, CB_ERR);
        else if (state->selection > static_cast<int>(wParam))
            --state->selection;
        return static_cast<LRESULT>(state->items.size());
    case CB_RESETCONTENT:
        state->items.clear();
        select(combo, *state, CB_ERR);
        return 0;
    case CB_GETCOUNT:
        return static_cast<LRESULT>(state->items.size());
    case CB_GETCURSEL:
        return state->selection;
    case CB_SETCURSEL:
        // An index outside the list clears the selection and answers CB_ERR.
        if (!validIndex(*state, wParam))
        {
            select(combo, *state, CB_ERR);
            return CB_ERR;
        }
        select(combo, *state, static_cast<int>(wParam));
        return static_cast<LRESULT>(wParam);
    case CB_GETLBTEXTLEN:
        return validIndex(*state, wParam) ? static_cast<LRESULT>(state->items[wParam].size())
                                          : CB_ERR;
    case CB_GETLBTEXT:
    {
        if (!validIndex(*state, wParam) || !lParam)
            return CB_ERR;
        const std::wstring& text = state->items[wParam];
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        // The caller's buffer must hold the text and a terminator, one more than CB_GETLBTEXTLEN
        // answers.
        std::copy(text.begin(), text.end(), buffer);
        buffer[text.size()] = 0;
        return static_cast<LRESULT>(text.size());
    }
    case CB_FINDSTRINGEXACT:
    {
        const LPCWSTR wanted = reinterpret_cast<LPCWSTR>(lParam);
        const auto count = static_cast<int>(state->items.size());
        if (!wanted || count == 0)
            return CB_ERR;
        // The search starts after the given entry and wraps; case is ignored.
        const int start = static_cast<INT_PTR>(wParam) < 0 ? -1 : static_cast<int>(wParam);
        // With 3 entries, a start of 1 tries 2, 0 and 1, so the starting entry comes last; a start
        // of -1 tries 0, 1 and 2.
        for (int step = 1; step <= count; ++step)
        {
            const int index = (start + step) % count;
            if (_wcsicmp(state->items[index].c_str(), wanted) == 0)
                return index;
        }
        return CB_ERR;
    }
    default:
        return DefWindowProcW(combo, message, wParam, lParam);
    }
}
} // namespace user
