// The tooltip control. Mouse messages relayed to it (TTM_RELAYEVENT, or taken
// from tools it subclasses with TTF_SUBCLASS) tell it which tool the pointer is
// over; when the pointer has rested on a tool for the initial delay (a timer, so
// only when time passes) the tip asks for its text if needed and shows, once per
// entry into the tool, until the automatic pop delay, a button press or leaving
// the tool hides it.
#include "Controls.h"

#include <commctrl.h>
#include <user/ControlState.h>

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Runs each tip from one state object per window, which ToolTipProc creates at WM_NCCREATE and
// frees at WM_NCDESTROY. Mouse messages arrive as TTM_RELAYEVENT, and relay turns them into a
// current tool and a running initial timer. When that timer fires, show gets the text, lets the
// tool's owner place the tip and starts the pop timer; hide undoes this. The current tool is an
// index into the tool list, so removing a tool has to correct it. Subclassed windows carry their
// original procedure and their tip as window properties.
constexpr UINT_PTR kInitialTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kDefaultInitial = 500;
constexpr int kDefaultPop = 5000;
// Holds the window's original procedure; its presence also marks the window as already hooked.
constexpr wchar_t kSubclassProcedure[] = L"ToolTipSubclassProcedure";
constexpr wchar_t kSubclassOwner[] = L"ToolTipSubclassOwner";

// A tool is identified by hwnd and id together, and hwnd is also the window that receives its
// notifications.
struct Tool
{
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    HINSTANCE instance = nullptr;
    // The text is requested from hwnd when the tip is about to show; the text member stays empty.
    bool callback = false;
    std::wstring text;
    LPARAM param = 0;
};

struct ToolTipState
{
    std::vector<Tool> tools;
    // Index into tools of the tool under the pointer, empty when there is none.
    std::optional<std::size_t> current;
    // Set once the tip has had its chance for this entry into the tool, whether it was shown, had
    // no text or was cancelled by a button press. Moves inside the tool then no longer start the
    // timer.
    bool shownForCurrent = false;
    bool active = true;
    int initialDelay = kDefaultInitial;
    int popDelay = kDefaultPop;
    COLORREF background = 0;
    COLORREF textColor = 0;
    int maxWidth = -1;
};

// With TTF_IDISHWND the id is itself the window handle of the tool, and hwnd is just the one to
// notify.
HWND toolWindow(const Tool& tool)
{
    return tool.flags & TTF_IDISHWND ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
}

std::optional<std::size_t> findTool(const ToolTipState& state, HWND hwnd, UINT_PTR id)
{
    for (std::size_t i = 0; i < state.tools.size(); ++i)
        if (state.tools[i].hwnd == hwnd && state.tools[i].id == id)
            return i;
    return std::nullopt;
}

// Takes the first match in the order of adding, so an earlier tool wins where rectangles overlap.
// A TTF_IDISHWND tool covers its whole window. Otherwise right and bottom are excluded: a
// rectangle from 0 to 10 contains x = 9 but not x = 10.
std::optional<std::size_t> toolAt(const ToolTipState& state, HWND window, POINT client)
{
    for (std::size_t i = 0; i < state.tools.size(); ++i)
    {
        const Tool& tool = state.tools[i];
        if (toolWindow(tool) != window)
            continue;
        if (tool.flags & TTF_IDISHWND)
            return i;
        const RECT& r = tool.rect;
        if (client.x >= r.left && client.x < r.right && client.y >= r.top && client.y < r.bottom)
            return i;
    }
    return std::nullopt;
}

// The owner hears TTN_POP only if the tip was visible. Callers change or clear current after this
// call, because the notification names the tool being left.
void hide(HWND tip, ToolTipState& state)
{
    KillTimer(tip, kPopTimer);
    if (!IsWindowVisible(tip))
        return;
    ShowWindow(tip, SW_HIDE);
    if (state.current)
    {
        NMHDR header{};
        header.hwndFrom = tip;
        header.idFrom = state.tools[*state.current].id;
        header.code = TTN_POP;
        SendMessageW(state.tools[*state.current].hwnd, WM_NOTIFY, header.idFrom,
                     reinterpret_cast<LPARAM>(&header));
    }
}

std::wstring textOf(HWND tip, const Tool& tool)
{
    if (!tool.callback)
        return tool.text;
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = tip;
    info.hdr.idFrom = tool.id;
    info.hdr.code = TTN_GETDISPINFOW;
    info.uFlags = tool.flags;
    info.lParam = tool.param;
    // The owner may fill szText, point lpszText at a string of its own or put a string resource id
    // there. If it does nothing, the zeroed buffer yields an empty text and no tip is shown.
    info.lpszText = info.szText;
    SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    if (info.lpszText == nullptr)
        return {};
    if (IS_INTRESOURCE(info.lpszText))
    {
        wchar_t buffer[512];
        LoadStringW(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)),
                    buffer, 512);
        return buffer;
    }
    // Copied into the returned string, as the pointer may lead into the local info.
    return info.lpszText;
}

void show(HWND tip, ToolTipState& state)
{
    if (!state.current || !state.active)
        return;
    // Set before the text is requested, so a tool without text is not asked again on every rest of
    // the pointer.
    state.shownForCurrent = true;
    // A copy, because the owner's handler runs during the messages below and may change the tool
    // list.
    const Tool tool = state.tools[*state.current];
    const std::wstring text = textOf(tip, tool);
    // Fetched again since the owner may have destroyed the tip while answering; without a state
    // there is nothing left to show.
    ToolTipState* still = user::controlState<ToolTipState>(tip);
    if (!still || text.empty() || still->current != state.current)
        return;
    SetWindowTextW(tip, text.c_str());
    NMHDR header{};
    header.hwndFrom = tip;
    header.idFrom = tool.id;
    header.code = TTN_SHOW;
    // A nonzero answer means that the owner has placed the tip itself. Otherwise it goes 20 pixels
    // below the cursor position, sized to the text plus margins: a text of 100 by 16 gives a
    // window of 108 by 20, matching the inset used in WM_PAINT.
    if (!SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&header)))
    {
        POINT cursor;
        GetCursorPos(&cursor);
        HDC dc = GetDC(tip);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        ReleaseDC(tip, dc);
        SetWindowPos(tip, HWND_TOPMOST, cursor.x, cursor.y + 20, extent.cx + 8, extent.cy + 4,
                     SWP_NOACTIVATE);
    }
    // Shown without activation, so the focus stays where the user is working.
    ShowWindow(tip, SW_SHOWNA);
    SetTimer(tip, kPopTimer, static_cast<UINT>(state.popDelay), nullptr);
}

// Takes messages with client coordinates of message.hwnd. Anything but a move or a press of the
// left, right or middle button is ignored.
void relay(HWND tip, ToolTipState& state, const MSG& message)
{
    const bool move = message.message == WM_MOUSEMOVE;
    const bool press = message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN ||
                       message.message == WM_MBUTTONDOWN;
    if (!move && !press)
        return;
    const POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    const std::optional<std::size_t> over = toolAt(state, message.hwnd, point);
    if (press)
    {
        hide(tip, state);
        KillTimer(tip, kInitialTimer);
        // Keeps the tip away for the rest of this stay; entering another tool, or leaving and
        // returning, clears it.
        state.shownForCurrent = true;
        return;
    }
    if (over == state.current)
    {
        // Setting a timer with the same id restarts it, so each move begins the delay anew and the
        // tip waits for a pointer at rest.
        if (!state.shownForCurrent)
            SetTimer(tip, kInitialTimer, static_cast<UINT>(state.initialDelay), nullptr);
        return;
    }
    // Comes before the change of current, so that TTN_POP goes to the tool being left.
    hide(tip, state);
    KillTimer(tip, kInitialTimer);
    state.current = over;
    state.shownForCurrent = false;
    if (over)
        SetTimer(tip, kInitialTimer, static_cast<UINT>(state.initialDelay), nullptr);
}

// Relays mouse messages to the tip before the window's own procedure sees them. A tip that no
// longer exists is skipped.
LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read first, because WM_NCDESTROY removes the properties below and the call at the end still
    // needs the procedure.
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, kSubclassProcedure));
    const auto tip = static_cast<HWND>(GetPropW(window, kSubclassOwner));
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && IsWindow(tip))
    {
        MSG relayed{window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
        SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    if (message == WM_NCDESTROY)
    {
        RemovePropW(window, kSubclassProcedure);
        RemovePropW(window, kSubclassOwner);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

// A window that is already hooked is left alone, so several tools in it share one hook. Hooking
// again would save SubclassProc as its own predecessor, and it would call itself without end.
void subclass(HWND tip, HWND window)
{
    if (!IsWindow(window) || GetPropW(window, kSubclassProcedure))
        return;
    const LONG_PTR original =
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc));
    SetPropW(window, kSubclassProcedure, reinterpret_cast<HANDLE>(original));
    SetPropW(window, kSubclassOwner, tip);
}

// Does nothing for a window hooked by another tip or already destroyed.
void unsubclass(HWND tip, HWND window)
{
    if (!IsWindow(window) || GetPropW(window, kSubclassOwner) != tip)
        return;
    const auto previous = reinterpret_cast<WNDPROC>(RemovePropW(window, kSubclassProcedure));
    RemovePropW(window, kSubclassOwner);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

Tool toolFrom(const TOOLINFOW& info)
{
    Tool tool;
    tool.flags = info.uFlags;
    tool.hwnd = info.hwnd;
    tool.id = info.uId;
    tool.rect = info.rect;
    tool.instance = info.hinst;
    tool.param = info.lParam;
    // Tested before the text is read, because LPSTR_TEXTCALLBACKW is a marker value and not a
    // pointer to a string.
    tool.callback = info.lpszText == LPSTR_TEXTCALLBACKW;
    if (!tool.callback && info.lpszText)
    {
        // A resource string is loaded right away, unlike callback text. Either way the tool keeps
        // its own copy, and a null text leaves it empty.
        if (IS_INTRESOURCE(info.lpszText))
        {
            wchar_t buffer[512];
            LoadStringW(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)),
                        buffer, 512);
            tool.text = buffer;
        }
        else
            tool.text = info.lpszText;
    }
    return tool;
}

void fillInfo(const Tool& tool, TOOLINFOW& info)
{
    info.uFlags = tool.flags;
    info.hwnd = tool.hwnd;
    info.uId = tool.id;
    info.rect = tool.rect;
    info.hinst = tool.instance;
    info.lParam = tool.param;
    // For stored text the caller's lpszText is left as it was; TTM_GETTEXTW delivers the text.
    if (tool.callback)
        info.lpszText = LPSTR_TEXTCALLBACKW;
}

void copyText(const std::wstring& text, LPWSTR buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return;
    // Leaves room for the terminator: a size of 80 takes at most 79 characters.
    const std::size_t copied = std::min(text.size(), size - 1);
    std::copy_n(text.begin(), copied, buffer);
    buffer[copied] = 0;
}
} // namespace

namespace comctl
{
LRESULT CALLBACK ToolTipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        user::createControlState<ToolTipState>(tip);
    ToolTipState* state = user::controlState<ToolTipState>(tip);
    if (!state)
        return DefWindowProcW(tip, message, wParam, lParam);
    switch (message)
    {
    case WM_CREATE:
        state->background = GetSysColor(COLOR_INFOBK);
        state->textColor = GetSysColor(COLOR_INFOTEXT);
        return 0;
    case WM_NCDESTROY:
        // Hooks come off while the tool list still exists, as it goes with the state.
        for (const Tool& tool : state->tools)
            if (tool.flags & TTF_SUBCLASS)
                unsubclass(tip, toolWindow(tool));
        user::destroyControlState<ToolTipState>(tip);
        return 0;
    case WM_TIMER:
        if (wParam == kInitialTimer)
        {
            // Window timers repeat until killed, and the tip should be tried once per rest.
            KillTimer(tip, kInitialTimer);
            show(tip, *state);
        }
        else if (wParam == kPopTimer)
            hide(tip, *state);
        return 0;
    case TTM_ADDTOOLW:
    {
        const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
        if (!info)
            return FALSE;
        state->tools.push_back(toolFrom(*info));
        if (info->uFlags & TTF_SUBCLASS)
            subclass(tip, toolWindow(state->tools.back()));
        return TRUE;
    }
    case TTM_DELTOOLW:
    {
        const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
        if (!info)
            return 0;
        if (auto at = findTool(*state, info->hwnd, info->uId))
        {
            // The tip is hidden while the index is still valid, since hide looks up the tool to
            // notify.
            if (state->current == at)
            {
                hide(tip, *state);
                state->current.reset();
            }
            else if (state->current && *state->current > *at)
                state->current = *state->current - 1;
            if (state->tools[*at].flags & TTF_SUBCLASS)
                unsubclass(tip, toolWindow(state->tools[*at]));
            state->tools.erase(state->tools.begin() + static_cast<std::ptrdiff_t>(*at));
        }
        return 0;
    }
    case TTM_NEWTOOLRECTW:
    case TTM_SETTOOLINFOW:
    case TTM_UPDATETIPTEXTW:
    {
        const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
        auto at = info ? findTool(*state, info->hwnd, info->uId) : std::nullopt;
        if (!at)
            return 0;
        Tool& tool = state->tools[*at];
        const Tool updated = toolFrom(*info);
        // The three messages share the lookup but differ in reach: the first changes the
        // rectangle, the second the text, and TTM_SETTOOLINFOW replaces the whole tool.
        if (message == TTM_NEWTOOLRECTW)
            tool.rect = updated.rect;
        else if (message == TTM_UPDATETIPTEXTW)
        {
            tool.callback = updated.callback;
            tool.text = updated.text;
            if (state->current == at && IsWindowVisible(tip))
                SetWindowTextW(tip, tool.text.c_str());
        }
        else
            tool = updated;
        return 0;
    }
    case TTM_GETTOOLINFOW:
    {
        auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
        auto at = info ? findTool(*state, info->hwnd, info->uId) : std::nullopt;
        if (!at)
            return FALSE;
        fillInfo(state->tools[*at], *info);
        return TRUE;
    }
    case TTM_GETTEXTW:
    {
        auto* info = reinterpret_cast<TOOLINFOW*>(lParam);
        auto at = info ? findTool(*state, info->hwnd, info->uId) : std::nullopt;
        // A wParam of 0 stands for a buffer of 80 characters. The text of a callback tool is not
        // requested here, so it comes back empty.
        if (at)
            copyText(state->tools[*at].text, info->lpszText, wParam ? wParam : 80);
        return 0;
    }
    case TTM_GETCURRENTTOOLW:
    {
        if (!state->current || !IsWindowVisible(tip))
            return FALSE;
        // A null lParam just asks whether a tip is showing.
        if (auto* info = reinterpret_cast<TOOLINFOW*>(lParam))
            fillInfo(state->tools[*state->current], *info);
        return TRUE;
    }
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(state->tools.size());
    case TTM_RELAYEVENT:
        if (const auto* relayed = reinterpret_cast<const MSG*>(lParam))
            relay(tip, *state, *relayed);
        return 0;
    case TTM_ACTIVATE:
        state->active = wParam != 0;
        // An initial timer may still be running; show returns early while the tip is inactive.
        if (!state->active)
            hide(tip, *state);
        return 0;
    case TTM_POP:
        hide(tip, *state);
        return 0;
    case TTM_SETDELAYTIME:
    {
        // The low word is read as signed, and a negative value restores the default: 0xFFFF is -1
        // and sets the initial delay to 500.
        const int value = static_cast<short>(LOWORD(lParam));
        if (wParam == TTDT_INITIAL || wParam == TTDT_AUTOMATIC)
            state->initialDelay = value < 0 ? kDefaultInitial : value;
        // TTDT_AUTOMATIC derives both delays from one value: 300 gives an initial delay of 300 and
        // a pop delay of 3000.
        if (wParam == TTDT_AUTOPOP || wParam == TTDT_AUTOMATIC)
            state->popDelay =
                value < 0 ? kDefaultPop : (wParam == TTDT_AUTOMATIC ? value * 10 : value);
        return 0;
    }
    case TTM_GETDELAYTIME:
        return wParam == TTDT_AUTOPOP ? state->popDelay : state->initialDelay;
    case TTM_SETTIPBKCOLOR:
        state->background = static_cast<COLORREF>(wParam);
        return 0;
    case TTM_SETTIPTEXTCOLOR:
        state->textColor = static_cast<COLORREF>(wParam);
        return 0;
    case TTM_GETTIPBKCOLOR:
        return static_cast<LRESULT>(state->background);
    case TTM_GETTIPTEXTCOLOR:
        return static_cast<LRESULT>(state->textColor);
    case TTM_SETMAXTIPWIDTH:
    {
        const int previous = state->maxWidth;
        state->maxWidth = static_cast<int>(lParam);
        return previous;
    }
    // Lets mouse messages through to the window below, so a tip under the pointer does not get in
    // the way of its tool.
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    // WM_PAINT fills the whole client area, so no separate erase is needed.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(tip, &ps);
        RECT client;
        GetClientRect(tip, &client);
        HBRUSH brush = CreateSolidBrush(state->background);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        SetTextColor(dc, state->textColor);
        SetBkMode(dc, TRANSPARENT);
        wchar_t text[512];
        GetWindowTextW(tip, text, 512);
        // The same margins that show adds to the text size, 4 at the sides and 2 above and below.
        RECT inner{client.left + 4, client.top + 2, client.right - 4, client.bottom - 2};
        // Without TTS_NOPREFIX an ampersand underlines the next character instead of appearing
        // itself.
        DrawTextW(dc, text, -1, &inner,
                  DT_LEFT | DT_SINGLELINE |
                      (GetWindowLongPtrW(tip, GWL_STYLE) & TTS_NOPREFIX ? DT_NOPREFIX : 0));
        EndPaint(tip, &ps);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(tip, message, wParam, lParam);
}
} // namespace comctl
