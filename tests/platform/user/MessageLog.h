// A window class whose windows write every message they receive into one log,
// and may answer chosen messages themselves.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qelvane::test
{
struct LoggedMessage
{
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// One log is meant to exist at a time, since the shared window procedure finds it through a single
// static pointer. Tests install answers, cause messages and then read the record with of(),
// messagesOf() or all().
class MessageLog
{
public:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    MessageLog()
    {
        // Set before any window can exist, because a window's first messages arrive while create()
        // is still running.
        s_current = this;
        WNDCLASSEXW info{};
        info.cbSize = sizeof(info);
        info.lpfnWndProc = procedure;
        info.lpszClassName = kClassName;
        // A class background may be a system colour index plus one in place of a real brush.
        info.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClassExW(&info);
    }
    ~MessageLog()
    {
        s_current = nullptr;
        UnregisterClassW(kClassName, nullptr);
    }

    // The rectangle holds edges, not a size: {5, 6, 45, 26} gives a window of 40 by 20 at 5, 6.
    // For a child window the menu argument carries the control id.
    HWND create(DWORD style, HWND parent = nullptr, RECT rect = {0, 0, 100, 50}, int id = 0,
                DWORD exStyle = 0)
    {
        return CreateWindowExW(exStyle, kClassName, L"", style, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }

    // Answers a message of one window (or of every window, for a null window).
    // An empty handler stops answering.
    void answer(HWND window, UINT message, Handler handler)
    {
        // A second handler for the same window and message replaces the first.
        if (handler)
            m_handlers[{window, message}] = std::move(handler);
        else
            m_handlers.erase({window, message});
    }

    // The messages of the given kinds, in the order they came, for the given windows.
    std::vector<std::pair<HWND, UINT>> of(std::initializer_list<UINT> messages) const
    {
        std::vector<std::pair<HWND, UINT>> picked;
        for (const LoggedMessage& m : m_log)
            for (UINT wanted : messages)
                if (m.message == wanted)
                    picked.emplace_back(m.window, m.message);
        return picked;
    }

    std::vector<UINT> messagesOf(HWND window) const
    {
        std::vector<UINT> picked;
        for (const LoggedMessage& m : m_log)
            if (m.window == window)
                picked.push_back(m.message);
        return picked;
    }

    // Refers to the live log, so later messages or clear() change what the caller sees.
    const std::vector<LoggedMessage>& all() const { return m_log; }
    void clear() { m_log.clear(); }

    static constexpr const wchar_t* kClassName = L"MessageLogWindow";

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        MessageLog* log = s_current;
        // A window may outlive the log; it then gets the default handling and nothing is recorded.
        if (!log)
            return DefWindowProcW(window, message, wParam, lParam);
        // Recorded before a handler runs, so messages caused by the handler come after the one
        // that caused them, and a message is logged even if its handler destroys the window.
        log->m_log.push_back({window, message, wParam, lParam});
        // The window's own handler comes first, then the one for every window. A handler that
        // returns no value passes the message on, at last to DefWindowProcW.
        for (HWND key : {window, static_cast<HWND>(nullptr)})
            if (auto found = log->m_handlers.find({key, message}); found != log->m_handlers.end())
                if (std::optional<LRESULT> result = found->second(window, message, wParam, lParam))
                    return *result;
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static inline MessageLog* s_current = nullptr;
    std::vector<LoggedMessage> m_log;
    std::map<std::pair<HWND, UINT>, Handler> m_handlers;
};
} // namespace qelvane::test
