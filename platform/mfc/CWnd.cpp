/*
 * Ties C++ objects to window handles and routes window messages to them. Attach enters an object
 * in the permanent map, where the shared window procedure finds it and sends the message through
 * WindowProc to OnWndMsg and the message map; what stays unhandled goes to the procedure that
 * subclassing replaced. A creation hook attaches new objects early enough to see their window's
 * first messages. The current message is kept so that Default can pass it on again, and a depth
 * count holds deferred work back until the outermost message is done. This state is shared without
 * locks.
 */
#include "mfc/CWnd.h"

#include "mfc/CDC.h"
#include "mfc/CDataExchange.h"
#include "mfc/ModuleState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace
{
// This module's windows: the permanent objects the program attached, and the
// temporary ones made for other handles.
std::unordered_map<HWND, CWnd*>& permanentMap()
{
    // Built on first use, so it is ready even for a static object that attaches a window before
    // main.
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// Every message asks for its window's object: recent answers, none included, are
// kept in a direct-mapped set in front of the map, which Attach and Detach keep in
// step with it.
struct RecentObject
{
    HWND handle = nullptr;
    CWnd* object = nullptr;
};
constexpr std::size_t kRecentObjects = 64;
std::array<RecentObject, kRecentObjects> s_recentObjects;

RecentObject& recentSlot(HWND window)
{
    // Handles that differ by a multiple of 64 share a slot: 0x10040 and 0x10080 both fall into
    // slot 0. The later answer replaces the earlier, which costs a map lookup and nothing else.
    return s_recentObjects[reinterpret_cast<std::uintptr_t>(window) % kRecentObjects];
}

// Out of line, so that an answer from the recent set costs no frame.
[[gnu::noinline]] CWnd* lookUpPermanent(HWND window)
{
    auto found = permanentMap().find(window);
    CWnd* object = found != permanentMap().end() ? found->second : nullptr;
    // A null handle marks an unused slot, so an answer for null is not stored.
    if (window != nullptr)
        recentSlot(window) = RecentObject{window, object};
    return object;
}

struct ReleaseTemporary
{
    void operator()(CWnd* window) const
    {
        // A temporary object does not own its window. With the handle cleared, the destructor
        // neither destroys the window nor detaches from it.
        window->m_hWnd = nullptr;
        delete window;
    }
};

std::unordered_map<HWND, std::unique_ptr<CWnd, ReleaseTemporary>>& temporaryMap()
{
    static std::unordered_map<HWND, std::unique_ptr<CWnd, ReleaseTemporary>> map;
    return map;
}

// The message being handled, for Default(): it lives in the frame of the call that
// handles it; the framework runs on the user-interface thread only.
constexpr MSG kNoMessage{};
const MSG* s_current = &kNoMessage;

// Makes a message the one being handled for as long as it lives.
class CurrentMessage
{
public:
    // Messages nest when a handler sends another one, so the outer message is remembered and
    // becomes current again afterwards.
    explicit CurrentMessage(const MSG& message) : m_previous(std::exchange(s_current, &message)) {}
    ~CurrentMessage() { s_current = m_previous; }
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;

private:
    const MSG* m_previous;
};

// Counts the open CHandlingScope objects, plus one while a piece of deferred work runs.
int s_handlingDepth = 0;
std::vector<std::function<void()>> s_deferred;

// The object waiting for its window between AfxHookWindowCreate and the hook's first creation
// call; null at other times.
CWnd* s_creating = nullptr;
HHOOK s_createHook = nullptr;

LRESULT CALLBACK createHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && s_creating)
    {
        CWnd* window = s_creating;
        // Cleared before anything else, so that only the first window takes the object and windows
        // created during its creation pass by.
        s_creating = nullptr;
        const auto handle = reinterpret_cast<HWND>(wParam);
        window->Attach(handle);
        // The null argument says that the handle is attached already. The window procedure is
        // swapped here, before the window has received a message.
        window->SubclassWindow(nullptr);
    }
    return CallNextHookEx(s_createHook, code, wParam, lParam);
}
} // namespace

// WM_NCDESTROY is the only message this class maps for itself; its other handlers run when a
// derived class's map names them.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// A permanent object takes its window with it. The derived parts are gone by now, so messages sent
// during the destruction reach CWnd's own virtual functions; a class that needs its overrides then
// has to destroy the window in its own destructor.
CWnd::~CWnd()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // Normally OnNcDestroy has detached already; this covers a handle that is still set.
    if (m_hWnd)
        Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    // The test for a non-null window keeps null from matching an unused slot, whose handle is null
    // too.
    if (const RecentObject& recent = recentSlot(window); recent.handle == window && window)
        return recent.object;
    return lookUpPermanent(window);
}

// Returns the permanent object or makes a temporary one. A temporary receives no messages and is
// deleted when its handle is attached or, once its window is gone, by a later sweep, so callers
// should not keep the pointer.
CWnd* CWnd::FromHandle(HWND window)
{
    if (!window)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(window))
        return permanent;
    auto& temporaries = temporaryMap();
    if (auto found = temporaries.find(window); found != temporaries.end())
        return found->second.get();
    // Sweeping whenever a new temporary is needed keeps objects of dead windows from piling up.
    std::erase_if(temporaries, [](const auto& entry) { return !::IsWindow(entry.first); });
    auto& made = temporaries[window];
    made.reset(new CWnd());
    made->m_hWnd = window;
    return made.get();
}

BOOL CWnd::Attach(HWND window)
{
    // Keeps the pairing one to one: an object that has a window and a handle that has an object
    // are both refused.
    if (!window || m_hWnd || FromHandlePermanent(window))
        return FALSE;
    m_hWnd = window;
    permanentMap()[window] = this;
    // The slot may hold the answer "no object" for this handle. Left there, it would make
    // AfxWndProc send the window's messages straight to the default procedure.
    recentSlot(window) = RecentObject{window, this};
    // Pointers that FromHandle returned earlier for this window end here.
    temporaryMap().erase(window);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND window = m_hWnd;
    if (window && FromHandlePermanent(window) == this)
    {
        permanentMap().erase(window);
        // Storing the answer "none" replaces a pointer to an object that may soon be deleted.
        recentSlot(window) = RecentObject{window, nullptr};
    }
    m_hWnd = nullptr;
    return window;
}

// With a null window: subclasses the window this object is already attached to
// (the creation hook attaches first).
BOOL CWnd::SubclassWindow(HWND window)
{
    if (window && !Attach(window))
        return FALSE;
    // Runs with the handle set but with the old window procedure still in place.
    PreSubclassWindow();
    const auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // A window whose procedure is AfxWndProc already must not record it as the previous one, or
    // DefWindowProc would call back into this object without end.
    if (previous != AfxWndProc)
        m_pfnSuper = previous;
    return TRUE;
}

// The parent must not be null; a missing control gives FALSE.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    const HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // The procedure has to be restored before Detach, which clears the handle.
    if (m_pfnSuper)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::PreSubclassWindow() {}

// The last call OnNcDestroy makes, with the object already detached, so an override may delete the
// object.
void CWnd::PostNcDestroy() {}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id)
{
    // Create is for child windows, so WS_CHILD is added whatever style is passed.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, LPVOID param)
{
    // The hook is in place just for this call, so that the object is attached while
    // CreateWindowExW is still running and handles its own creation messages. For a child window
    // the menu argument carries the control's id.
    AfxHookWindowCreate(this);
    const HWND made = ::CreateWindowExW(
        exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), AfxGetInstanceHandle(), param);
    AfxUnhookWindowCreate();
    return made != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG* message)
{
    FilterToolTipMessage(message);
    return FALSE;
}

// Offers the message to the permanent object of its window, then to each parent's in turn, until
// one consumes it.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* message)
{
    for (HWND window = message->hwnd; window; window = ::GetParent(window))
    {
        if (CWnd* object = FromHandlePermanent(window);
            object && object->PreTranslateMessage(message))
            return TRUE;
        // The window at which the walk stops has been asked already. Beyond a window that is not a
        // child, GetParent would give its owner, which lies outside this tree.
        if (window == stop || !(::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    // TRUE moves data from the controls to the object, FALSE the other way.
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

CHandlingScope::CHandlingScope()
{
    ++s_handlingDepth;
}

CHandlingScope::~CHandlingScope()
{
    // Inner scopes just count down; the outermost one runs what was deferred.
    if (--s_handlingDepth > 0)
        return;
    // Work that runs here may open scopes and defer more: it is taken as it comes.
    while (!s_deferred.empty())
    {
        // Moved out and removed before it runs, because the work may push to the vector and move
        // its elements.
        const std::function<void()> work = std::move(s_deferred.front());
        s_deferred.erase(s_deferred.begin());
        // Keeps the depth above zero, so scopes opened by the work do not start this loop again.
        // If A defers B, B joins the queue and runs after A has returned.
        ++s_handlingDepth;
        work();
        --s_handlingDepth;
    }
}

void AfxDeferWhileHandling(std::function<void()> work)
{
    // With no message in progress there is nothing to wait for, so the work runs before this
    // returns.
    if (s_handlingDepth == 0)
        work();
    else
        s_deferred.push_back(std::move(work));
}

LRESULT AfxCallWndProc(CWnd* window, HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Declared first and so destroyed last: deferred work runs after the previous message has
    // become current again.
    const CHandlingScope handling;
    const MSG handled{handle, message, wParam, lParam, 0, {}};
    const CurrentMessage current(handled);
    // The object may be deleted by the message (PostNcDestroy): it is not touched
    // after its window procedure returns.
    return window->WindowProc(message, wParam, lParam);
}

LRESULT CALLBACK AfxWndProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only permanent objects are looked up; a window that has none, for instance after Detach,
    // gets default handling.
    CWnd* window = CWnd::FromHandlePermanent(handle);
    if (!window)
        return ::DefWindowProcW(handle, message, wParam, lParam);
    return AfxCallWndProc(window, handle, message, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* window)
{
    s_creating = window;
    // The hook covers the current thread only, and one that is already installed is used again.
    if (!s_createHook)
        s_createHook = ::SetWindowsHookExW(WH_CBT, createHook, nullptr, ::GetCurrentThreadId());
}

BOOL AfxUnhookWindowCreate()
{
    if (s_createHook)
    {
        ::UnhookWindowsHookEx(s_createHook);
        s_createHook = nullptr;
    }
    // An object still waiting means that the hook saw no window being created, which is reported
    // as FALSE.
    const bool unused = s_creating != nullptr;
    s_creating = nullptr;
    return unused ? FALSE : TRUE;
}

// Whatever the map leaves unhandled goes on to the replaced procedure, whose result is then
// returned.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    // The seven colour messages share one map entry, WM_CTLCOLOR; the actual message goes along so
    // that the handler can tell the kind of control.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    {
        if (DispatchToMap(WM_CTLCOLOR, message, 0, 0, wParam, lParam, result))
            return TRUE;
        const HWND control = reinterpret_cast<HWND>(lParam);
        // WM_CTLCOLORDLG names the dialog itself as the control, and a window must not reflect a
        // message to itself.
        CWnd* child = control != m_hWnd ? FromHandlePermanent(control) : nullptr;
        return child && child->OnChildNotify(message, wParam, lParam, result);
    }
    // Messages a parent handed back to its control arrive with WM_REFLECT_BASE added. Subtracting
    // it shows which kind it was, and so where the notification code is found.
    if (message >= WM_REFLECT_BASE)
    {
        const UINT reflected = message - WM_REFLECT_BASE;
        if (reflected == WM_COMMAND)
            return DispatchToMap(message, message, HIWORD(wParam), 0, wParam, lParam, result);
        if (reflected == WM_NOTIFY)
            return DispatchToMap(message, message, reinterpret_cast<NMHDR*>(lParam)->code, 0,
                                 wParam, lParam, result);
        if (reflected >= WM_CTLCOLORMSGBOX && reflected <= WM_CTLCOLORSTATIC)
            return DispatchToMap(WM_REFLECT_BASE + WM_CTLCOLOR, reflected, 0, 0, wParam, lParam,
                                 result);
    }
    // Ordinary messages come here, as do those above the base that are none of the kinds tested
    // before.
    return DispatchToMap(message, message, 0, 0, wParam, lParam, result);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed control keeps its built-in behaviour this way; a window with no replaced
    // procedure falls back to the system default.
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Passes on the message as it arrived, so changes a handler made to its own arguments have no
    // effect. Outside any message this sends number 0, WM_NULL.
    return DefWindowProc(s_current->message, s_current->wParam, s_current->lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const auto control = reinterpret_cast<HWND>(lParam);
    // Menus and accelerators carry no control handle. A control with a permanent object is asked
    // first, and if it handles the command this window's map is not tried.
    if (control)
        if (CWnd* child = control != m_hWnd ? FromHandlePermanent(control) : nullptr;
            child && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    // The low word is the id and the high word the notification code: 0x000103E8 is code 1 from id
    // 1000.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), wParam, lParam);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // As with commands, the sending control comes first; then the map is searched by notification
    // code and control id.
    if (header->hwndFrom)
        if (CWnd* child =
                header->hwndFrom != m_hWnd ? FromHandlePermanent(header->hwndFrom) : nullptr;
            child && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
            return TRUE;
    return DispatchToMap(WM_NOTIFY, WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom),
                         wParam, lParam, result);
}

// Called on the child with its parent's message. TRUE means that the child dealt with it and the
// parent's own handler is skipped.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Commands are reflected without a place for a result, yet OnWndMsg writes through the
    // pointer, so a local takes the value.
    LRESULT ignored = 0;
    return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, result ? result : &ignored);
}

// This and the lookups below may return a temporary object, or null when there is no such window.
CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetTopLevelParent() const
{
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

void CWnd::GetDlgItem(int id, HWND* window) const
{
    *window = ::GetDlgItem(m_hWnd, id);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

BOOL CWnd::IsChild(const CWnd* window) const
{
    return window && ::IsChild(m_hWnd, window->m_hWnd);
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
}

namespace
{
BOOL modifyStyle(HWND window, int index, DWORD remove, DWORD add, UINT flags)
{
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, index));
    // Removal comes before adding, so a bit in both masks ends up set: style 5, remove 1, add 2
    // gives 6.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrW(window, index, static_cast<LONG_PTR>(changed));
    // With flags such as SWP_FRAMECHANGED the window is told to apply the new style, while its
    // place, size, order and activation stay as they are.
    if (flags)
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}
} // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return modifyStyle(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return modifyStyle(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

void CWnd::SetWindowText(LPCWSTR text)
{
    ::SetWindowTextW(m_hWnd, text);
}

int CWnd::GetWindowText(LPWSTR text, int maxCount) const
{
    return ::GetWindowTextW(m_hWnd, text, maxCount);
}

void CWnd::GetWindowText(CString& text) const
{
    const int length = ::GetWindowTextLengthW(m_hWnd);
    // One more character than the reported length, for the terminator.
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    // Copies up to the first null, because the reported length may be larger than the text really
    // is.
    text = buffer.c_str();
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // A null font makes the control draw with the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

void CWnd::SetDlgItemText(int id, LPCWSTR text)
{
    ::SetDlgItemTextW(m_hWnd, id, text);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    // Cleared first, so a missing control gives empty text and the length 0.
    text.Empty();
    if (CWnd* item = GetDlgItem(id))
        item->GetWindowText(text);
    return text.GetLength();
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id);
}

void CWnd::CheckRadioButton(int first, int last, int check)
{
    ::CheckRadioButton(m_hWnd, first, last, check);
}

BOOL CWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                 repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    // Null stands for HWND_TOP, so without SWP_NOZORDER the window moves to the top.
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::ClientToScreen(LPPOINT point) const
{
    ::ClientToScreen(m_hWnd, point);
}

// The rectangle is converted in place as two points, its corners; a null window stands for the
// screen.
void CWnd::ClientToScreen(LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::ScreenToClient(LPPOINT point) const
{
    ::ScreenToClient(m_hWnd, point);
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::Invalidate(BOOL erase)
{
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase)
{
    ::InvalidateRect(m_hWnd, rect, erase);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT rect, HRGN region, UINT flags)
{
    return ::RedrawWindow(m_hWnd, rect, region, flags);
}

// Each successful call needs a matching ReleaseDC on this window.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* dc)
{
    return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0;
}

void CWnd::ScrollWindow(int dx, int dy, LPCRECT scroll, LPCRECT clip)
{
    ::ScrollWindow(m_hWnd, dx, dy, scroll, clip);
}

BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw)
{
    // Filled in here so that callers need not; the system checks the size.
    info->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask)
{
    info->cbSize = sizeof(SCROLLINFO);
    // Replaces any mask the caller left in the structure.
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::SetScrollPos(int bar, int position, BOOL redraw)
{
    return ::SetScrollPos(m_hWnd, bar, position, redraw);
}

int CWnd::GetScrollPos(int bar) const
{
    return ::GetScrollPos(m_hWnd, bar);
}

CWnd* CWnd::SetFocus()
{
    // Returns the window that had the focus before, or null if there was none.
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC function)
{
    return ::SetTimer(m_hWnd, id, elapse, function);
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return ::KillTimer(m_hWnd, id);
}

// From here down the handlers leave their arguments unnamed, because Default takes the original
// ones from the current message. An override calls its base version to keep the standard
// behaviour.
int CWnd::OnCreate(LPCREATESTRUCTW)
{
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnNcDestroy()
{
    // Has to come first: it needs both the handle and the replaced procedure, which are cleared
    // below.
    Default();
    // The old procedure is put back only while AfxWndProc is still installed; a procedure that
    // someone set on top of it stays.
    if (m_pfnSuper &&
        ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(AfxWndProc))
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    // Detached before PostNcDestroy, so that an override deleting the object finds no window left
    // to destroy.
    Detach();
    PostNcDestroy();
}

void CWnd::OnClose()
{
    // DefWindowProc destroys the window here, so an override that leaves this out keeps it open.
    Default();
}

void CWnd::OnSize(UINT, int, int)
{
    Default();
}

void CWnd::OnPaint()
{
    // An override that neither calls this nor begins painting itself leaves the area invalid, and
    // WM_PAINT keeps coming.
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
    // The result counts: nonzero says that the background has been erased.
    return static_cast<BOOL>(Default());
}

// The control may colour itself (a handler of the message handed back to it);
// otherwise the default colours.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* window, UINT)
{
    LRESULT brush = 0;
    // The raw message is taken from s_current, since the arguments here are already unpacked and
    // reflection needs the original ones. A window named as its own control is not asked.
    if (window && window != this && FromHandlePermanent(window->m_hWnd) &&
        window->OnChildNotify(s_current->message, s_current->wParam, s_current->lParam, &brush))
        return reinterpret_cast<HBRUSH>(brush);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonUp(UINT, CPoint)
{
    // DefWindowProc makes WM_CONTEXTMENU out of this release, so an override that skips it loses
    // that message.
    Default();
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    // DefWindowProc hands an unused wheel message to the parent window.
    return static_cast<BOOL>(Default());
}

void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    // DefWindowProc lets the parent choose the cursor first; TRUE ends the search.
    return static_cast<BOOL>(Default());
}

void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    // The message still points at the same structure, so values an override wrote beforehand are
    // seen by the default handling.
    Default();
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
