// The thread's message queue: posted messages, then input, then the quit
// message, then paint messages for invalid windows, then due timers.
#include "Desktop.h"
#include "Headless.h"
#include "PaintQueue.h"
#include "WindowOps.h"

#include <gdi/HandleValues.h>
#include <win32/console.h>

#include <algorithm>
#include <stdexcept>

namespace
{
using user::desktop;

constexpr UINT kTimerMinimum = 10;

bool inRange(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// A window filter takes the window's messages and those of its children.
bool forWindow(const MSG& message, HWND filter)
{
    if (!filter)
        return true;
    if (filter == reinterpret_cast<HWND>(-1))
        return message.hwnd == nullptr;
    return message.hwnd == filter || (message.hwnd && IsChild(filter, message.hwnd));
}

bool takeFrom(std::deque<MSG>& queue, MSG& out, HWND filter, UINT first, UINT last, bool remove)
{
    auto found = std::find_if(queue.begin(), queue.end(),
                              [&](const MSG& m)
                              { return forWindow(m, filter) && inRange(m.message, first, last); });
    if (found == queue.end())
        return false;
    out = *found;
    if (remove)
        queue.erase(found);
    return true;
}

bool isMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_NCMOUSEMOVE ||
           message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONUP;
}

bool isButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_NCLBUTTONDOWN;
}

// What taking an input message does: the key state and the cursor follow it, the
// window under the mouse chooses the cursor, and a click activates its window.
void takeInput(const MSG& message)
{
    user::Desktop& d = desktop();
    switch (message.message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        d.keys[message.wParam & 0xFF] =
            static_cast<BYTE>((d.keys[message.wParam & 0xFF] ^ 1) | 0x80);
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        d.keys[message.wParam & 0xFF] &= 0x01;
        return;
    default:
        break;
    }
    if (!isMouseMessage(message.message))
        return;
    d.cursor = message.pt;
    constexpr std::pair<UINT, int> kButtons[] = {
        {WM_LBUTTONDOWN, VK_LBUTTON}, {WM_RBUTTONDOWN, VK_RBUTTON}, {WM_MBUTTONDOWN, VK_MBUTTON}};
    for (auto [down, key] : kButtons)
    {
        if (message.message == down)
            d.keys[key] |= 0x80;
        if (message.message == down + 1)
            d.keys[key] &= 0x01;
    }
    if (!message.hwnd || !user::window(message.hwnd))
        return;
    if (!d.capture)
    {
        const user::Desktop::RoutedHit& routed = d.routedHit;
        const bool routedHere = routed.known && routed.input.hwnd == message.hwnd &&
                                routed.input.message == message.message &&
                                routed.input.pt.x == message.pt.x &&
                                routed.input.pt.y == message.pt.y;
        const LRESULT hit = routedHere ? routed.hit
                                       : SendMessageW(message.hwnd, WM_NCHITTEST, 0,
                                                      MAKELPARAM(message.pt.x, message.pt.y));
        d.routedHit = user::Desktop::RoutedHit{};
        const UINT mouse = message.message == WM_NCMOUSEMOVE ? WM_MOUSEMOVE : message.message;
        SendMessageW(message.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(message.hwnd),
                     MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(mouse)));
    }
    if (isButtonDown(message.message) && user::window(message.hwnd))
    {
        const HWND top = GetAncestor(message.hwnd, GA_ROOT);
        if (top && top != d.active)
            SetActiveWindow(top);
    }
}

// Input from the devices reaches the window it is for when it is taken: the
// mouse goes to the capture window or the window under it (its frame gets the
// non-client messages), the keyboard to the focus window or the active window.
// Input that no window takes is dropped.
bool route(MSG& message)
{
    user::Desktop& d = desktop();
    d.routedHit = user::Desktop::RoutedHit{};
    if (message.hwnd)
        return true;
    if (message.message == WM_MOUSEWHEEL || !isMouseMessage(message.message))
    {
        message.hwnd = d.focus ? d.focus : d.active;
        return message.hwnd != nullptr;
    }
    // The window under the mouse answered WM_NCHITTEST while it was found: its
    // answer says whether the client area or the frame gets the message.
    LRESULT hit = HTCLIENT;
    HWND target = d.capture ? d.capture : user::windowFromPoint(message.pt, hit);
    if (!target)
        return false;
    message.hwnd = target;
    if (!d.capture)
    {
        if (hit != HTCLIENT && message.message >= WM_MOUSEMOVE && message.message <= WM_LBUTTONUP)
        {
            message.message += WM_NCMOUSEMOVE - WM_MOUSEMOVE;
            message.wParam = static_cast<WPARAM>(hit);
            message.lParam = MAKELPARAM(message.pt.x, message.pt.y);
            d.routedHit = user::Desktop::RoutedHit{message, hit, true};
            return true;
        }
        d.routedHit = user::Desktop::RoutedHit{message, hit, true};
    }
    POINT client = message.pt;
    ScreenToClient(target, &client);
    message.lParam = MAKELPARAM(client.x, client.y);
    return true;
}

// Routes the input at the front of the queue; input behind it waits its turn, so
// that it follows the focus and capture that earlier input leaves.
void routeFront(std::deque<MSG>& input)
{
    while (!input.empty() && !route(input.front()))
        input.pop_front();
}

bool peek(MSG& out, HWND filter, UINT first, UINT last, UINT flags)
{
    win32::deliverConsoleControl();
    user::Desktop& d = desktop();
    const bool remove = (flags & PM_REMOVE) != 0;
    bool found = takeFrom(d.posted, out, filter, first, last, remove);
    bool input = false;
    if (!found)
    {
        routeFront(d.input);
        if (!d.input.empty() && forWindow(d.input.front(), filter) &&
            inRange(d.input.front().message, first, last))
        {
            out = d.input.front();
            if (remove)
                d.input.pop_front();
            input = found = true;
        }
    }
    if (!found && d.quitPosted && inRange(WM_QUIT, first, last) &&
        (!filter || filter == reinterpret_cast<HWND>(-1)))
    {
        out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(d.quitCode), 0, d.clock, d.cursor};
        if (remove)
            d.quitPosted = false;
        found = true;
    }
    if (!found && inRange(WM_PAINT, first, last))
        if (HWND invalid =
                user::windowToPaint(filter == reinterpret_cast<HWND>(-1) ? nullptr : filter))
        {
            out = MSG{invalid, WM_PAINT, 0, 0, d.clock, d.cursor};
            found = true;
        }
    if (!found && inRange(WM_TIMER, first, last))
    {
        auto due = d.timers.end();
        for (auto t = d.timers.begin(); t != d.timers.end(); ++t)
            if (t->due <= d.clock && forWindow(MSG{t->window, 0, 0, 0, 0, {}}, filter) &&
                (due == d.timers.end() || t->due < due->due))
                due = t;
        if (due != d.timers.end())
        {
            out = MSG{due->window, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->function),
                      d.clock,     d.cursor};
            if (remove)
                due->due = d.clock + due->elapse;
            found = true;
        }
    }
    if (!found)
        return false;
    if (remove && input)
        takeInput(out);
    user::callHooks(WH_GETMESSAGE, HC_ACTION, flags & PM_REMOVE, reinterpret_cast<LPARAM>(&out));
    if (remove)
        d.lastMessage = out;
    return true;
}

// Lets time pass or has the idle handler act; false when nothing ever could come.
bool waitForWork()
{
    if (user::headless::runIdleHandler())
        return true;
    user::Desktop& d = desktop();
    if (d.timers.empty())
        return false;
    const auto next =
        std::min_element(d.timers.begin(), d.timers.end(),
                         [](const user::Timer& a, const user::Timer& b) { return a.due < b.due; });
    d.clock = std::max(d.clock, next->due);
    return true;
}

[[noreturn]] void waitForever()
{
    throw std::logic_error("a message loop waits with an empty queue, no timer and no scripted "
                           "input: it would wait for ever");
}
} // namespace

extern "C" BOOL PeekMessageW(LPMSG message, HWND window, UINT first, UINT last, UINT remove)
{
    if (!message)
        return FALSE;
    return peek(*message, window, first, last, remove) ? TRUE : FALSE;
}

extern "C" BOOL GetMessageW(LPMSG message, HWND window, UINT first, UINT last)
{
    if (!message)
        return -1;
    if (window && window != reinterpret_cast<HWND>(-1) && !user::window(window))
        return -1;
    while (!peek(*message, window, first, last, PM_REMOVE))
        if (!waitForWork())
            waitForever();
    return message->message == WM_QUIT ? FALSE : TRUE;
}

extern "C" BOOL WaitMessage()
{
    MSG ignored;
    while (!peek(ignored, nullptr, 0, 0, PM_NOREMOVE))
        if (!waitForWork())
            waitForever();
    return TRUE;
}

extern "C" LRESULT DispatchMessageW(const MSG* message)
{
    if (!message)
        return 0;
    if (message->message == WM_TIMER && message->lParam)
    {
        reinterpret_cast<TIMERPROC>(message->lParam)(message->hwnd, WM_TIMER, message->wParam,
                                                     desktop().clock);
        return 0;
    }
    if (!message->hwnd)
        return 0;
    if (message->message == WM_PAINT)
    {
        if (user::Window* window = user::window(message->hwnd))
            user::paintWindow(*window);
        return 0;
    }
    return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
}

namespace
{
wchar_t characterOf(UINT key, bool shift, bool control)
{
    if (key >= 'A' && key <= 'Z')
    {
        if (control)
            return static_cast<wchar_t>(key - 'A' + 1);
        return static_cast<wchar_t>(shift ? key : key - 'A' + 'a');
    }
    if (key >= '0' && key <= '9')
        return shift ? L")!@#$%^&*("[key - '0'] : static_cast<wchar_t>(key);
    switch (key)
    {
    case VK_SPACE:
        return L' ';
    case VK_RETURN:
        return L'\r';
    case VK_TAB:
        return L'\t';
    case VK_BACK:
        return L'\b';
    case VK_ESCAPE:
        return 0x1B;
    case VK_OEM_PERIOD:
        return shift ? L'>' : L'.';
    case VK_OEM_COMMA:
        return shift ? L'<' : L',';
    case VK_OEM_MINUS:
        return shift ? L'_' : L'-';
    case VK_OEM_PLUS:
        return shift ? L'+' : L'=';
    case VK_OEM_1:
        return shift ? L':' : L';';
    case VK_OEM_2:
        return shift ? L'?' : L'/';
    case VK_OEM_7:
        return shift ? L'"' : L'\'';
    default:
        return 0;
    }
}
} // namespace

extern "C" BOOL TranslateMessage(const MSG* message)
{
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return FALSE;
    const user::Desktop& d = desktop();
    const wchar_t c = message->wParam == VK_PACKET ? static_cast<wchar_t>(HIWORD(message->lParam))
                                                   : characterOf(static_cast<UINT>(message->wParam),
                                                                 (d.keys[VK_SHIFT] & 0x80) != 0,
                                                                 (d.keys[VK_CONTROL] & 0x80) != 0);
    if (c == 0)
        return FALSE;
    const UINT charMessage = message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    PostMessageW(message->hwnd, charMessage, c, message->lParam);
    return TRUE;
}

extern "C" DWORD GetMessagePos()
{
    const POINT pt = desktop().lastMessage.pt;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(static_cast<SHORT>(pt.x)),
                                       static_cast<WORD>(static_cast<SHORT>(pt.y))));
}

extern "C" LONG GetMessageTime()
{
    return static_cast<LONG>(desktop().lastMessage.time);
}

extern "C" DWORD GetTickCount()
{
    return desktop().clock;
}

extern "C" DWORD GetCurrentThreadId()
{
    return 1;
}

extern "C" UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC function)
{
    if (window && !user::window(window))
        return 0;
    user::Desktop& d = desktop();
    if (!window)
        id = gdi::newHandleValue();
    elapse = std::max(elapse, kTimerMinimum);
    const user::Timer timer{window, id, elapse, function, d.clock + elapse};
    auto existing =
        std::find_if(d.timers.begin(), d.timers.end(),
                     [&](const user::Timer& t) { return t.window == window && t.id == id; });
    if (existing != d.timers.end())
        *existing = timer;
    else
        d.timers.push_back(timer);
    return window ? 1 : id;
}

extern "C" BOOL KillTimer(HWND window, UINT_PTR id)
{
    auto& timers = desktop().timers;
    const auto removed = std::erase_if(timers, [&](const user::Timer& t)
                                       { return t.window == window && t.id == id; });
    return removed ? TRUE : FALSE;
}

extern "C" HHOOK SetWindowsHookExW(int type, HOOKPROC function, HINSTANCE, DWORD)
{
    if (!function || (type != WH_GETMESSAGE && type != WH_CBT))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HHOOK handle = gdi::newHandle<HHOOK>();
    auto& hooks = desktop().hooks;
    hooks.insert(hooks.begin(), user::Hook{handle, type, function});
    return handle;
}

extern "C" BOOL UnhookWindowsHookEx(HHOOK hook)
{
    const auto removed =
        std::erase_if(desktop().hooks, [&](const user::Hook& h) { return h.handle == hook; });
    if (!removed)
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return removed ? TRUE : FALSE;
}

extern "C" LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    // The procedure is taken before the call: a hook may set or remove hooks.
    const std::vector<user::Hook>& hooks = desktop().hooks;
    auto at = std::find_if(hooks.begin(), hooks.end(),
                           [&](const user::Hook& h) { return h.handle == hook; });
    if (at == hooks.end())
        return 0;
    const int type = at->type;
    auto next =
        std::find_if(at + 1, hooks.end(), [&](const user::Hook& h) { return h.type == type; });
    if (next == hooks.end())
        return 0;
    const HOOKPROC function = next->function;
    return function(code, wParam, lParam);
}

namespace user
{
LRESULT callHooks(int type, int code, WPARAM wParam, LPARAM lParam)
{
    const std::vector<Hook>& hooks = desktop().hooks;
    auto first =
        std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.type == type; });
    if (first == hooks.end())
        return 0;
    const HOOKPROC function = first->function;
    return function(code, wParam, lParam);
}
} // namespace user
