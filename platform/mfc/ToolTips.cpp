// The framework's tooltips for windows that enable them. One tooltip control of
// this module serves them all: each mouse message that a window with tooltips
// pre-translates is hit-tested against that window's tools; a new tool under the
// mouse replaces the last one in the control, and the message is relayed to it so
// that the tip shows when the mouse rests. A mouse message over a window without
// tooltips ends the last tool's entry.
#include "mfc/CToolTipCtrl.h"
#include "mfc/CWnd.h"

namespace
{
struct ModuleToolTip
{
    // Lives as long as the module; its window goes with the top-level window that
    // owns it, or with the control when the module is unloaded first.
    CToolTipCtrl control;
    HWND lastWindow = nullptr;
    INT_PTR lastHit = -1;
    TOOLINFOW lastTool{};
};

// The framework runs on the user-interface thread only.
ModuleToolTip& moduleToolTip()
{
    static ModuleToolTip state;
    return state;
}

void forgetLastTool(ModuleToolTip& state, MSG* message)
{
    if (!state.control.GetSafeHwnd() || state.lastHit == -1)
        return;
    state.control.RelayEvent(message);
    state.control.Activate(FALSE);
    state.control.SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&state.lastTool));
    state.lastWindow = nullptr;
    state.lastHit = -1;
    state.lastTool = TOOLINFOW{};
}

bool isMouseMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_LBUTTONUP || message == WM_RBUTTONUP ||
           message == WM_MBUTTONUP;
}

// The nearest window from the message's window up that has tooltips enabled.
HWND tooltipWindowOf(HWND window)
{
    for (; window; window = ::GetParent(window))
    {
        const CWnd* object = CWnd::FromHandlePermanent(window);
        if (object && object->IsToolTipsEnabled())
            return window;
        if (!(::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
            return nullptr;
    }
    return nullptr;
}
} // namespace

BOOL CWnd::EnableToolTips(BOOL enable)
{
    const BOOL previous = m_toolTips ? TRUE : FALSE;
    m_toolTips = enable != FALSE;
    return previous;
}

INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFOW*) const
{
    return -1;
}

void CWnd::FilterToolTipMessage(MSG* message)
{
    if (!isMouseMessage(message->message))
        return;
    ModuleToolTip& state = moduleToolTip();
    const HWND owner = tooltipWindowOf(message->hwnd);
    if (!owner)
    {
        // The mouse left the windows with tooltips: the control hears of it, and
        // the next tool the mouse enters is a new entry.
        if (message->hwnd == m_hWnd)
            forgetLastTool(state, message);
        return;
    }
    if (owner != m_hWnd)
        return;
    if (!state.control.GetSafeHwnd())
    {
        if (!state.control.Create(GetTopLevelParent(), TTS_ALWAYSTIP))
            return;
        state.lastWindow = nullptr;
        state.lastHit = -1;
        state.lastTool = TOOLINFOW{};
    }

    CPoint point = message->pt;
    ScreenToClient(&point);
    TOOLINFOW hit{};
    hit.cbSize = sizeof(hit);
    const INT_PTR id = OnToolHitTest(point, &hit);
    const HWND hitWindow = id == -1 ? nullptr : m_hWnd;
    if (id == state.lastHit && hitWindow == state.lastWindow)
    {
        if (id != -1)
            state.control.RelayEvent(message);
        return;
    }
    if (id != -1)
    {
        hit.cbSize = sizeof(hit);
        state.control.AddTool(&hit);
    }
    state.control.Activate(id != -1);
    state.control.RelayEvent(message);
    if (state.lastTool.cbSize)
        state.control.SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&state.lastTool));
    state.lastWindow = hitWindow;
    state.lastHit = id;
    state.lastTool = id != -1 ? hit : TOOLINFOW{};
}
