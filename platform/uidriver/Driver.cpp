/*
 * Plays the user of a headless window system: an action turns into mouse and keyboard messages,
 * which are queued as a whole and then run through pump(), the driver's message loop. Code that
 * waits in a loop of its own, such as a modal dialog or a popup menu, is answered from two queues
 * that whenIdle and answerNextPopupMenu fill; they must be filled before the action that starts
 * the wait. While such an answer runs, s_answering turns pump() off, so that the input reaches the
 * waiting loop.
 */
#include "uidriver/Driver.h"

#include <string_view>

namespace uidriver
{
namespace
{
constexpr UINT kModifierKeys[][2] = {{Shift, VK_SHIFT}, {Control, VK_CONTROL}, {Alt, VK_MENU}};

// Climbs from the window to its top-level window and keeps the last dialog met, so a page nested
// in a dialog yields the outer one. Null when there is none or window is null.
HWND outermostDialog(HWND window)
{
    HWND dialog = nullptr;
    for (HWND current = window; current; current = GetAncestor(current, GA_PARENT))
    {
        // By the class atom: every key for a dialog's windows asks.
        if (GetClassLongPtrW(current, GCW_ATOM) == reinterpret_cast<ULONG_PTR>(WC_DIALOG))
            dialog = current;
        // Checked after the class, so the top-level window itself still counts; stopping here
        // keeps the walk from going on to the desktop.
        if (!(GetWindowLongPtrW(current, GWL_STYLE) & WS_CHILD))
            break;
    }
    return dialog;
}

// The key that types a character, and whether Shift is needed; 0 for none.
std::pair<UINT, bool> keyFor(wchar_t c)
{
    // A letter's virtual key is its capital's code: 'b' gives 'B' without Shift, 'B' the same key
    // with it.
    if (c >= L'a' && c <= L'z')
        return {static_cast<UINT>(c - L'a' + 'A'), false};
    if (c >= L'A' && c <= L'Z')
        return {static_cast<UINT>(c), true};
    if (c >= L'0' && c <= L'9')
        return {static_cast<UINT>(c), false};
    switch (c)
    {
    case L' ':
        return {VK_SPACE, false};
    case L'.':
        return {VK_OEM_PERIOD, false};
    case L',':
        return {VK_OEM_COMMA, false};
    case L'-':
        return {VK_OEM_MINUS, false};
    // Both count as Enter, so the pair "\r\n" presses it twice.
    case L'\r':
    case L'\n':
        return {VK_RETURN, false};
    case L'\t':
        return {VK_TAB, false};
    default:
        return {0, false};
    }
}

// The key's scan code (set 1) in bits 16 to 23 of a key message's lParam, with
// bit 24 for the extended keys, as a keyboard sends it; 0 for keys not listed.
LPARAM scanBits(UINT key)
{
    // Each row lists neighbouring keys, whose scan codes are consecutive: 'D' is third in its row,
    // 0x1E + 2 = 0x20, which gives 0x00200000.
    constexpr std::wstring_view kRows[] = {L"1234567890", L"QWERTYUIOP", L"ASDFGHJKL", L"ZXCVBNM"};
    constexpr UINT kRowStarts[] = {0x02, 0x10, 0x1E, 0x2C};
    for (std::size_t row = 0; row < std::size(kRows); ++row)
        if (const auto at = kRows[row].find(static_cast<wchar_t>(key));
            at != std::wstring_view::npos)
            return static_cast<LPARAM>(kRowStarts[row] + at) << 16;
    // Shifted along with the code, this bit lands on bit 24: Home, 0x147, becomes 0x01470000.
    constexpr UINT kExtended = 0x100;
    constexpr UINT kKeys[][2] = {{VK_ESCAPE, 0x01},
                                 {VK_OEM_MINUS, 0x0C},
                                 {VK_BACK, 0x0E},
                                 {VK_TAB, 0x0F},
                                 {VK_RETURN, 0x1C},
                                 {VK_CONTROL, 0x1D},
                                 {VK_SHIFT, 0x2A},
                                 {VK_OEM_COMMA, 0x33},
                                 {VK_OEM_PERIOD, 0x34},
                                 {VK_MENU, 0x38},
                                 {VK_SPACE, 0x39},
                                 {VK_HOME, kExtended | 0x47},
                                 {VK_UP, kExtended | 0x48},
                                 {VK_PRIOR, kExtended | 0x49},
                                 {VK_LEFT, kExtended | 0x4B},
                                 {VK_RIGHT, kExtended | 0x4D},
                                 {VK_END, kExtended | 0x4F},
                                 {VK_DOWN, kExtended | 0x50},
                                 {VK_NEXT, kExtended | 0x51},
                                 {VK_INSERT, kExtended | 0x52},
                                 {VK_DELETE, kExtended | 0x53}};
    for (const auto& [virtualKey, code] : kKeys)
        if (virtualKey == key)
            return static_cast<LPARAM>(code) << 16;
    return 0;
}

// Whether the driver runs an answer inside a waiting message loop: input then goes
// to that loop instead of a loop of the driver's own.
bool s_answering = false;
} // namespace

// By default keyboard messages go to the dialog manager first, which handles Tab, Enter, Escape
// and the like; true means that the message is used up. Both handlers set here capture this, so
// the destructor has to remove them.
Driver::Driver()
    : m_preTranslate(
          [](MSG& message)
          {
              // The dialog manager acts on keyboard messages alone and only translates and
              // dispatches the others, as the loop does: those need no dialog looked for.
              if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST)
                  return false;
              const HWND dialog = outermostDialog(message.hwnd);
              return dialog && IsDialogMessageW(dialog, &message);
          })
{
    user::headless::setIdleHandler(
        [this]
        {
            if (m_idleActions.empty())
                return false;
            // Taken off the queue before it runs: if the action opens another waiting loop, that
            // loop gets the next action and not this one again.
            const auto action = std::move(m_idleActions.front());
            m_idleActions.pop_front();
            s_answering = true;
            // Input posted by the action stays queued until it returns, then the waiting loop
            // reads it.
            action(GetActiveWindow());
            s_answering = false;
            return true;
        });
    user::headless::setPopupMenuHandler(
        [this](const user::headless::PopupMenuRequest& request)
        {
            // Recorded even when no answer is ready; 0 then stands for a menu closed without a
            // choice.
            m_menus.push_back(request);
            if (m_menuAnswers.empty())
                return UINT{0};
            const UINT answer = m_menuAnswers.front();
            m_menuAnswers.pop_front();
            return answer;
        });
}

Driver::~Driver()
{
    user::headless::setIdleHandler(nullptr);
    user::headless::setPopupMenuHandler(nullptr);
}

// Replaces the default dialog handling altogether; with an empty function, messages are translated
// and dispatched directly.
void Driver::setPreTranslate(PreTranslate preTranslate)
{
    m_preTranslate = std::move(preTranslate);
}

void Driver::pump()
{
    if (s_answering)
        return;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        if (message.message == WM_QUIT)
        {
            // PM_REMOVE has taken the message off the queue, so it is posted again for an
            // enclosing loop to see.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (!(m_preTranslate && m_preTranslate(message)))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

POINT Driver::screenPoint(HWND window, POINT point) const
{
    ClientToScreen(window, &point);
    return point;
}

// Names no window and leaves lParam 0; the screen point alone tells where the event happens.
// buttons is the state after the event, hence 0 for a release. Alt has no MK_ flag and shows
// through its key messages alone.
void Driver::postMouse(UINT message, POINT screen, WPARAM buttons, unsigned modifiers)
{
    WPARAM keys = buttons;
    if (modifiers & Shift)
        keys |= MK_SHIFT;
    if (modifiers & Control)
        keys |= MK_CONTROL;
    user::headless::postInput(MSG{nullptr, message, keys, 0, 0, screen});
}

void Driver::postKey(UINT message, UINT virtualKey, LPARAM lParam)
{
    POINT cursor;
    GetCursorPos(&cursor);
    user::headless::postInput(MSG{nullptr, message, virtualKey, lParam, 0, cursor});
}

void Driver::holdModifiers(unsigned modifiers, bool down)
{
    for (const auto& [modifier, key] : kModifierKeys)
        if (modifiers & modifier)
        {
            // Alt turns the whole set into system keys, so Control held with Alt is sent as
            // WM_SYSKEYDOWN too.
            const bool alt = (modifiers & Alt) != 0;
            // A press has repeat count 1; a release adds bits 30 and 31 (was down, going up), so
            // Control's release is 0xC01D0001.
            postKey(down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP), key,
                    (down ? 1 : static_cast<LPARAM>(0xC0000001)) | scanBits(key));
            user::headless::holdKey(static_cast<int>(key), down);
        }
}

void Driver::moveMouse(HWND window, POINT point)
{
    postMouse(WM_MOUSEMOVE, screenPoint(window, point), 0, NoModifier);
    pump();
}

void Driver::moveMouse(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    // The client rectangle starts at (0, 0), so half its right and bottom edges is the centre.
    moveMouse(window, POINT{client.right / 2, client.bottom / 2});
}

void Driver::click(HWND window, unsigned modifiers)
{
    RECT client;
    GetClientRect(window, &client);
    click(window, POINT{client.right / 2, client.bottom / 2}, modifiers);
}

// Everything is queued before pump() runs: a handler of the press that tracks the mouse in its own
// loop finds the release waiting and can end. The screen point is fixed first, so a window that
// moves meanwhile doesn't shift it.
void Driver::click(HWND window, POINT point, unsigned modifiers)
{
    const POINT screen = screenPoint(window, point);
    holdModifiers(modifiers, true);
    postMouse(WM_MOUSEMOVE, screen, 0, modifiers);
    postMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON, modifiers);
    postMouse(WM_LBUTTONUP, screen, 0, modifiers);
    holdModifiers(modifiers, false);
    pump();
}

void Driver::rightClick(HWND window, unsigned modifiers)
{
    RECT client;
    GetClientRect(window, &client);
    rightClick(window, POINT{client.right / 2, client.bottom / 2}, modifiers);
}

void Driver::rightClick(HWND window, POINT point, unsigned modifiers)
{
    const POINT screen = screenPoint(window, point);
    holdModifiers(modifiers, true);
    postMouse(WM_MOUSEMOVE, screen, 0, modifiers);
    postMouse(WM_RBUTTONDOWN, screen, MK_RBUTTON, modifiers);
    // The release is what makes the default processing ask for a context menu, so a menu's answer
    // must be queued before this call.
    postMouse(WM_RBUTTONUP, screen, 0, modifiers);
    holdModifiers(modifiers, false);
    pump();
}

void Driver::doubleClick(HWND window, POINT point)
{
    const POINT screen = screenPoint(window, point);
    postMouse(WM_MOUSEMOVE, screen, 0, NoModifier);
    postMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON, NoModifier);
    postMouse(WM_LBUTTONUP, screen, 0, NoModifier);
    // Asks the window under the point, which may be a child of the given one. Without CS_DBLCLKS
    // the second press is an ordinary one, as on a real desktop.
    const bool classWantsDouble =
        (GetClassLongPtrW(WindowFromPoint(screen), GCL_STYLE) & CS_DBLCLKS) != 0;
    postMouse(classWantsDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, screen, MK_LBUTTON, NoModifier);
    postMouse(WM_LBUTTONUP, screen, 0, NoModifier);
    pump();
}

void Driver::wheel(int notches)
{
    POINT cursor;
    GetCursorPos(&cursor);
    // Two notches back are -240, 0xFF10 in the high half of wParam. The half is signed, so up to
    // 273 notches fit (32760). lParam repeats the cursor in screen coordinates, as this message
    // requires.
    user::headless::postInput(
        MSG{nullptr, WM_MOUSEWHEEL,
            MAKEWPARAM(0, static_cast<WORD>(static_cast<SHORT>(notches * WHEEL_DELTA))),
            MAKELPARAM(cursor.x, cursor.y), 0, cursor});
    pump();
}

void Driver::rest(DWORD milliseconds)
{
    // Moves the clock instead of sleeping, then lets the loop handle what has come due.
    user::headless::advanceClock(milliseconds);
    pump();
}

void Driver::press(UINT virtualKey, unsigned modifiers)
{
    const bool alt = (modifiers & Alt) != 0;
    holdModifiers(modifiers, true);
    // No character message is posted; TranslateMessage makes it from the key press in pump().
    postKey(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, 1 | scanBits(virtualKey));
    postKey(alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey,
            static_cast<LPARAM>(0xC0000001) | scanBits(virtualKey));
    holdModifiers(modifiers, false);
    pump();
}

void Driver::type(std::wstring_view text)
{
    for (wchar_t c : text)
    {
        const auto [key, shift] = keyFor(c);
        if (key == 0)
        {
            // Characters without a listed key, such as 'é', travel as VK_PACKET with the character
            // in the scan code's place: 0x00E90001. A surrogate pair goes as two of them.
            postKey(WM_KEYDOWN, VK_PACKET, MAKELPARAM(1, c));
            postKey(WM_KEYUP, VK_PACKET, MAKELPARAM(1, c));
            continue;
        }
        // Shift is pressed and released around a single character, so "aB" holds it just for the
        // B.
        holdModifiers(shift ? Shift : NoModifier, true);
        postKey(WM_KEYDOWN, key, 1 | scanBits(key));
        postKey(WM_KEYUP, key, static_cast<LPARAM>(0xC0000001) | scanBits(key));
        holdModifiers(shift ? Shift : NoModifier, false);
    }
    pump();
}

void Driver::clickScrollBar(HWND window, int bar, int part)
{
    const POINT screen = user::headless::scrollBarPoint(window, bar, part, 0);
    postMouse(WM_MOUSEMOVE, screen, 0, NoModifier);
    postMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON, NoModifier);
    postMouse(WM_LBUTTONUP, screen, 0, NoModifier);
    pump();
}

void Driver::dragScrollThumb(HWND window, int bar, int position)
{
    SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(window, bar, &info);
    // Starts on the thumb where it is now; if the position can't be read, nPos stays 0.
    const POINT from = user::headless::scrollBarPoint(window, bar, SB_THUMBTRACK, info.nPos);
    const POINT to = user::headless::scrollBarPoint(window, bar, SB_THUMBTRACK, position);
    postMouse(WM_MOUSEMOVE, from, 0, NoModifier);
    postMouse(WM_LBUTTONDOWN, from, MK_LBUTTON, NoModifier);
    // The button flag marks this move as a drag; the release then comes at the target.
    postMouse(WM_MOUSEMOVE, to, MK_LBUTTON, NoModifier);
    postMouse(WM_LBUTTONUP, to, 0, NoModifier);
    pump();
}

void Driver::answerNextPopupMenu(UINT command)
{
    // Answers are used first in, first out, one for each menu opened.
    m_menuAnswers.push_back(command);
}

void Driver::whenIdle(std::function<void(HWND active)> action)
{
    // One action runs per idle call, in the order added.
    m_idleActions.push_back(std::move(action));
}

std::vector<gdi::DrawOp> Driver::drawing(HWND window) const
{
    // The window handle, as a number, is the key of its drawing surface.
    return gdi::surfaceDrawing(reinterpret_cast<std::uintptr_t>(window));
}
} // namespace uidriver
