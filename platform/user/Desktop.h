// The state of the window system: one user-interface thread, one desktop.
#pragma once

#include "Window.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace user
{
struct Timer
{
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC function = nullptr;
    DWORD due = 0;
};

struct Hook
{
    HHOOK handle = nullptr;
    int type = 0;
    HOOKPROC function = nullptr;
};

class Desktop
{
public:
    // Throws std::logic_error on any thread but the first to ask. Asked on every
    // call into the window system: the check is made once per thread, and a
    // thread-local answer serves the calls after it.
    static Desktop& instance()
    {
        if (s_onUiThread) [[likely]]
            return *s_made;
        return firstUse();
    }

    // Windows
    Window* find(HWND handle)
    {
        if (Window* recent = findRecent(handle))
            return recent;
        const std::shared_ptr<Window>* found = lookUp(handle);
        return found ? found->get() : nullptr;
    }
    // The window when it is among the recent answers, else null: no call, for the paths
    // that every message takes.
    Window* findRecent(HWND handle) const
    {
        const auto wanted = reinterpret_cast<std::uintptr_t>(handle);
        const RecentWindow& recent = m_recent[wanted % kRecentWindows];
        return recent.key == wanted && recent.window != nullptr ? recent.window->get() : nullptr;
    }
    std::shared_ptr<Window> share(HWND handle);
    Window& add(std::shared_ptr<Window> window);
    void remove(HWND handle);
    // Frees a window removed while calls of its procedure were under way, once the
    // last of them has returned.
    void release(const Window& window);
    HWND desktopWindow() const { return m_desktop; }
    // Top-level windows, top of the z-order first.
    std::vector<HWND>& topLevel() { return m_topLevel; }
    std::vector<HWND>& siblingsOf(const Window& window);

    // Classes
    std::shared_ptr<const WindowClass> findClass(LPCWSTR name, HINSTANCE instance) const;
    ATOM addClass(WindowClass windowClass);
    bool removeClass(LPCWSTR name, HINSTANCE instance);

    // Messages posted to the thread, and input from the devices (the test driver),
    // which the queue hands out after the posted ones.
    std::deque<MSG> posted;
    std::deque<MSG> input;
    bool quitPosted = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    std::vector<Hook> hooks;
    DWORD clock = 1000;
    MSG lastMessage{};
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    POINT cursor{0, 0};
    HCURSOR cursorShape = nullptr;
    BYTE keys[256]{};
    // The answer to WM_NCHITTEST of the window that the mouse input at the front of the
    // input queue was routed to: taking that input sets the cursor with it instead of
    // asking the window a second time.
    struct RoutedHit
    {
        MSG input{};
        LRESULT hit = 0;
        bool known = false;
    };
    RoutedHit routedHit;
    // Windows in the table with an update region or an internal paint pending, in no
    // order: a queue with nothing to paint knows it, and one with a single window to
    // paint finds it, without walking every window.
    std::vector<HWND> windowsToPaint;

private:
    Desktop();
    static Desktop& firstUse();

    [[gnu::tls_model("initial-exec")]] static inline constinit thread_local bool s_onUiThread =
        false;
    static inline Desktop* s_made = nullptr;

    // The windows that every message asks for again (its window, the parent, the
    // dialog): a direct-mapped set of recent answers in front of the table, each the
    // table's own entry (its place stays until the window is removed).
    struct RecentWindow
    {
        std::uintptr_t key = 0;
        const std::shared_ptr<Window>* window = nullptr;
    };
    static constexpr std::size_t kRecentWindows = 256;

    const std::shared_ptr<Window>* lookUp(HWND handle);

    std::unordered_map<std::uintptr_t, std::shared_ptr<Window>> m_windows;
    // Removed windows whose procedure is still being called.
    std::vector<std::shared_ptr<Window>> m_retired;
    std::array<RecentWindow, kRecentWindows> m_recent;
    std::vector<HWND> m_topLevel;
    std::vector<std::shared_ptr<const WindowClass>> m_classes;
    ATOM m_nextAtom = 0xC000;
    HWND m_desktop = nullptr;
};

inline Desktop& desktop()
{
    return Desktop::instance();
}

// Held for a call of a window's procedure: a window destroyed inside its own
// handler stays readable until the handler returns, though its handle is no
// longer valid. Cheaper than holding a shared reference for every message.
class ProcedureCall
{
public:
    explicit ProcedureCall(Window* window) : m_window(window)
    {
        if (m_window)
            ++m_window->calls;
    }
    ~ProcedureCall()
    {
        if (m_window && --m_window->calls == 0 && m_window->removed)
            desktop().release(*m_window);
    }
    ProcedureCall(const ProcedureCall&) = delete;
    ProcedureCall& operator=(const ProcedureCall&) = delete;

private:
    Window* m_window;
};

// Helpers used across the window system.
// The window of a handle; null, with ERROR_INVALID_WINDOW_HANDLE as the last error,
// for a handle that names none.
inline Window* window(HWND handle)
{
    Window* found = handle ? desktop().find(handle) : nullptr;
    if (!found)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return found;
}
// The window's client origin in screen coordinates.
POINT clientOrigin(const Window& window);
// The window rectangle in screen coordinates.
RECT screenRect(const Window& window);
bool isVisible(const Window& window); // it and every ancestor have WS_VISIBLE
bool isEnabled(const Window& window);
void notifyParent(const Window& control, WORD code);
LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Valid while the window's class lives.
std::wstring_view className(const Window& window);
bool isClass(const Window& window, std::wstring_view name);
} // namespace user
