/*
 * Holds the window table and the class list behind every handle and class lookup, and answers
 * questions about a window's place, visibility and class. A lookup tries a small array of recent
 * answers, then the hash table, and remembers what it finds there. Removing a window must clear
 * its recent answer before the table entry goes; if its procedure is still running, the window is
 * parked until ProcedureCall releases it. Positions and visibility are worked out by climbing
 * parent handles at each call.
 */
#include "Desktop.h"

#include "SystemClasses.h"

#include <gdi/HandleValues.h>
#include <wcrt.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace user
{
namespace
{
std::uintptr_t key(HWND handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

bool sameName(const WindowClass& windowClass, LPCWSTR name)
{
    // Values that fit in 16 bits are atoms, not pointers, and are compared as numbers; names are
    // compared without regard to case.
    if (IS_INTRESOURCE(name))
        return windowClass.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    return _wcsicmp(windowClass.name.c_str(), name) == 0;
}
} // namespace

Desktop& Desktop::firstUse()
{
    // The first caller's thread is fixed here for good; a later call from another thread throws
    // before it can touch the desktop.
    static const std::thread::id uiThread = std::this_thread::get_id();
    if (std::this_thread::get_id() != uiThread)
        throw std::logic_error("the window system runs on one user-interface thread only");
    // Never destroyed: windows may still exist when the process ends.
    static Desktop* made = new Desktop();
    s_made = made;
    s_onUiThread = true;
    return *made;
}

Desktop::Desktop()
{
    auto root = std::make_shared<Window>();
    root->handle = gdi::newHandle<HWND>();
    root->style = WS_VISIBLE | WS_POPUP | WS_CLIPCHILDREN;
    root->rect = RECT{0, 0, 1920, 1080};
    root->client = root->rect;
    root->procedure = DesktopProc;
    // The handle is saved now because root is empty once it has been moved into the table.
    m_desktop = root->handle;
    m_windows.emplace(key(root->handle), std::move(root));
    // The system classes get this object directly: desktop() cannot serve them yet, as s_made is
    // set only after the constructor returns.
    registerSystemClasses(*this);
}

const std::shared_ptr<Window>* Desktop::lookUp(HWND handle)
{
    const std::uintptr_t wanted = key(handle);
    RecentWindow& recent = m_recent[wanted % kRecentWindows];
    // An unused slot has key 0, the same as a null handle, so the pointer must be tested too.
    if (recent.key == wanted && recent.window != nullptr)
        return recent.window;
    auto found = m_windows.find(wanted);
    if (found == m_windows.end())
        return nullptr;
    // Keys 16 and 272 share slot 16, and the later lookup takes it over. The address stays good
    // when the table grows, as unordered_map does not move its elements.
    recent = RecentWindow{wanted, &found->second};
    return recent.window;
}

std::shared_ptr<Window> Desktop::share(HWND handle)
{
    const std::shared_ptr<Window>* found = lookUp(handle);
    return found ? *found : nullptr;
}

Window& Desktop::add(std::shared_ptr<Window> window)
{
    Window& added = *window;
    m_windows.emplace(key(window->handle), std::move(window));
    return added;
}

void Desktop::remove(HWND handle)
{
    // The slot is cleared only if it holds this window, as another one may share it. Left in
    // place, it would point into an erased entry.
    if (RecentWindow& recent = m_recent[key(handle) % kRecentWindows]; recent.key == key(handle))
        recent = RecentWindow{};
    if (auto found = m_windows.find(key(handle)); found != m_windows.end())
    {
        if (found->second->paintCounted)
        {
            found->second->paintCounted = false;
            std::erase(windowsToPaint, handle);
        }
        found->second->removed = true;
        // A running procedure still uses the window, so ownership moves to the retired list;
        // otherwise erasing the entry drops the table's reference.
        if (found->second->calls > 0)
            m_retired.push_back(std::move(found->second));
        m_windows.erase(found);
    }
}

void Desktop::release(const Window& window)
{
    // The reference may dangle after this, so the caller must be finished with the window.
    std::erase_if(m_retired, [&](const auto& retired) { return retired.get() == &window; });
}

// The result is the live list, so changes to it change the order of the windows. An unknown parent
// leads to the top-level list.
std::vector<HWND>& Desktop::siblingsOf(const Window& window)
{
    if (window.parent)
        if (Window* parent = find(window.parent))
            return parent->children;
    return m_topLevel;
}

std::shared_ptr<const WindowClass> Desktop::findClass(LPCWSTR name, HINSTANCE instance) const
{
    if (!name)
        return nullptr;
    std::shared_ptr<const WindowClass> global;
    for (const auto& candidate : m_classes)
    {
        if (!sameName(*candidate, name))
            continue;
        // The instance's own class wins at once, even if a global one of that name was registered
        // earlier; the first global match is only a fallback.
        if (!candidate->global && candidate->instance == instance)
            return candidate;
        if (candidate->global && !global)
            global = candidate;
    }
    return global;
}

ATOM Desktop::addClass(WindowClass windowClass)
{
    for (const auto& existing : m_classes)
        if (sameName(*existing, windowClass.name.c_str()) &&
            (existing->instance == windowClass.instance ||
             (existing->global && windowClass.global)))
        {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    // The system's classes with integer atoms come with theirs.
    if (windowClass.atom == 0)
        windowClass.atom = m_nextAtom++;
    const ATOM atom = windowClass.atom;
    m_classes.push_back(std::make_shared<const WindowClass>(std::move(windowClass)));
    return atom;
}

bool Desktop::removeClass(LPCWSTR name, HINSTANCE instance)
{
    auto found =
        std::find_if(m_classes.begin(), m_classes.end(),
                     [&](const auto& c) { return sameName(*c, name) && c->instance == instance; });
    if (found == m_classes.end())
    {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return false;
    }
    // A class in use stays, since windows in the table still refer to it.
    for (const auto& [handle, window] : m_windows)
        if (window->windowClass == *found)
        {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return false;
        }
    m_classes.erase(found);
    return true;
}

// Each client position is relative to the parent's client area, so the sum is the screen position:
// (12, 30) inside a parent at (100, 80) gives (112, 110).
POINT clientOrigin(const Window& w)
{
    POINT origin{w.client.left, w.client.top};
    for (const Window* parent = w.parent ? desktop().find(w.parent) : nullptr; parent;
         parent = parent->parent ? desktop().find(parent->parent) : nullptr)
    {
        origin.x += parent->client.left;
        origin.y += parent->client.top;
    }
    return origin;
}

RECT screenRect(const Window& w)
{
    POINT origin{0, 0};
    if (w.parent)
        if (const Window* parent = desktop().find(w.parent))
            origin = clientOrigin(*parent);
    return RECT{w.rect.left + origin.x, w.rect.top + origin.y, w.rect.right + origin.x,
                w.rect.bottom + origin.y};
}

bool isVisible(const Window& w)
{
    for (const Window* current = &w; current;
         current = current->parent ? desktop().find(current->parent) : nullptr)
        if (!current->visibleStyle())
            return false;
    return true;
}

// Only the window's own style counts; a disabled ancestor makes no difference here.
bool isEnabled(const Window& w)
{
    return (w.style & WS_DISABLED) == 0;
}

void notifyParent(const Window& control, WORD code)
{
    if (control.parent)
        SendMessageW(control.parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control.id), code),
                     reinterpret_cast<LPARAM>(control.handle));
}

LRESULT send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageW(handle, message, wParam, lParam);
}

std::wstring_view className(const Window& w)
{
    return w.windowClass ? std::wstring_view(w.windowClass->name) : std::wstring_view();
}

// Equal lengths are required because the comparison stops after name.size() characters; otherwise
// "Button" would match a class named "ButtonBar".
bool isClass(const Window& w, std::wstring_view name)
{
    // Folding keeps lengths, so names of other lengths never match.
    return w.windowClass && w.windowClass->name.size() == name.size() &&
           _wcsnicmp(w.windowClass->name.c_str(), name.data(), name.size()) == 0;
}
} // namespace user
