// Update regions, paint messages and device contexts of windows. The update
// region of a window is kept as its bounding rectangle.
#include "Desktop.h"
#include "PaintQueue.h"
#include "WindowOps.h"

#include <gdi/Drawing.h>

#include <algorithm>

namespace
{
using user::desktop;
using user::Window;

bool empty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

RECT intersection(const RECT& a, const RECT& b)
{
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return empty(r) ? RECT{} : r;
}

RECT unite(const RECT& a, const RECT& b)
{
    if (empty(a))
        return b;
    if (empty(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Keeps Desktop::windowsToPaint in step with a window whose update region or
// internal paint flag has just changed.
void notePaint(Window& window)
{
    const bool pending = !empty(window.update) || window.internalPaint;
    if (pending == window.paintCounted)
        return;
    window.paintCounted = pending;
    if (pending)
        desktop().windowsToPaint.push_back(window.handle);
    else
        std::erase(desktop().windowsToPaint, window.handle);
}

RECT clientArea(const Window& window)
{
    return RECT{0, 0, window.client.right - window.client.left,
                window.client.bottom - window.client.top};
}

bool includesChildren(const Window& window, UINT flags)
{
    if (flags & RDW_ALLCHILDREN)
        return true;
    return !(flags & RDW_NOCHILDREN) && !(window.style & WS_CLIPCHILDREN);
}

// A rectangle in a parent's client coordinates, in a child's client coordinates.
RECT inChild(const Window& child, const RECT& r)
{
    return RECT{r.left - child.client.left, r.top - child.client.top, r.right - child.client.left,
                r.bottom - child.client.top};
}

void validate(Window& window, const RECT* rect, UINT flags)
{
    const RECT area = rect ? intersection(*rect, clientArea(window)) : clientArea(window);
    if (!rect || (area.left <= window.update.left && area.top <= window.update.top &&
                  area.right >= window.update.right && area.bottom >= window.update.bottom))
    {
        window.update = RECT{};
        window.eraseNeeded = false;
    }
    if (flags & RDW_NOERASE)
        window.eraseNeeded = false;
    if (flags & RDW_NOINTERNALPAINT)
        window.internalPaint = false;
    notePaint(window);
    if (!includesChildren(window, flags))
        return;
    for (HWND childHandle : window.children)
        if (Window* child = desktop().find(childHandle))
        {
            const RECT part = inChild(*child, intersection(child->client, area));
            if (!empty(part))
                validate(*child, &part, flags);
        }
}

void eraseNow(Window& window)
{
    if (!window.eraseNeeded)
        return;
    window.eraseNeeded = false;
    HDC dc = gdi::createSurfaceDC(reinterpret_cast<std::uintptr_t>(window.handle), window.update,
                                  window.handle);
    SendMessageW(window.handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    DeleteDC(dc);
}

void updateNow(HWND handle, UINT flags)
{
    auto keep = desktop().share(handle);
    if (!keep || !user::isVisible(*keep))
        return;
    if (flags & RDW_UPDATENOW && (!empty(keep->update) || keep->internalPaint))
        user::paintWindow(*keep);
    else if (flags & (RDW_ERASENOW | RDW_UPDATENOW))
        eraseNow(*keep);
    if (!desktop().find(handle) || !includesChildren(*keep, flags))
        return;
    for (HWND child : std::vector<HWND>(keep->children))
        updateNow(child, flags);
}

void redraw(HWND handle, const RECT* rect, UINT flags)
{
    Window* window = desktop().find(handle);
    if (!window)
        return;
    if (flags & RDW_INVALIDATE)
        user::invalidate(*window, rect, (flags & RDW_ERASE) != 0, flags);
    if (flags & RDW_INTERNALPAINT && user::isVisible(*window))
    {
        window->internalPaint = true;
        notePaint(*window);
    }
    if (flags & RDW_VALIDATE)
        validate(*window, rect, flags);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        updateNow(handle, flags);
}
} // namespace

namespace user
{
void invalidate(Window& window, const RECT* rect, bool erase, UINT flags)
{
    if (!isVisible(window))
        return;
    const RECT area = rect ? intersection(*rect, clientArea(window)) : clientArea(window);
    if (!empty(area))
    {
        window.update = unite(window.update, area);
        window.eraseNeeded = window.eraseNeeded || erase;
        notePaint(window);
    }
    if (!includesChildren(window, flags))
        return;
    for (HWND childHandle : window.children)
        if (Window* child = desktop().find(childHandle); child && child->visibleStyle())
        {
            const RECT part = inChild(*child, intersection(child->client, area));
            if (!empty(part))
                invalidate(*child, &part, erase, flags);
        }
}

void validateAll(Window& window)
{
    window.update = RECT{};
    window.eraseNeeded = false;
    window.internalPaint = false;
    notePaint(window);
    for (HWND child : window.children)
        if (Window* found = desktop().find(child))
            validateAll(*found);
}

void exposeInParent(const Window& window, const RECT& rect)
{
    if (!window.parent)
        return;
    if (Window* parent = desktop().find(window.parent))
        invalidate(*parent, &rect, true, RDW_ALLCHILDREN);
}

void paintWindow(Window& window)
{
    const HWND handle = window.handle;
    const RECT before = window.update;
    window.paintBegun = false;
    SendMessageW(handle, WM_PAINT, 0, 0);
    // A paint handler that validated nothing would have the queue hand out the same
    // paint message for ever.
    if (Window* still = desktop().find(handle); still && !still->paintBegun)
        if (still->update.left == before.left && still->update.top == before.top &&
            still->update.right == before.right && still->update.bottom == before.bottom)
        {
            still->update = RECT{};
            still->eraseNeeded = false;
            still->internalPaint = false;
            notePaint(*still);
        }
}

namespace
{
HWND findInvalid(HWND handle)
{
    const Window* window = desktop().find(handle);
    if (!window || !window->visibleStyle())
        return nullptr;
    if (!empty(window->update) || window->internalPaint)
        return handle;
    for (HWND child : window->children)
        if (HWND found = findInvalid(child))
            return found;
    return nullptr;
}

// Whether the walk from the top-level windows down reaches the window: it and every
// ancestor are shown, and each is among its parent's children (a top-level window among
// the desktop's).
bool reachedByWalk(const Window& window)
{
    for (const Window* current = &window;;)
    {
        if (!current->visibleStyle())
            return false;
        const Window* parent = current->parent ? desktop().find(current->parent) : nullptr;
        const std::vector<HWND>& siblings =
            parent != nullptr ? parent->children : desktop().topLevel();
        if (std::find(siblings.begin(), siblings.end(), current->handle) == siblings.end())
            return false;
        if (parent == nullptr)
            return true;
        current = parent;
    }
}
} // namespace

HWND windowToPaint(HWND filter)
{
    const std::vector<HWND>& pending = desktop().windowsToPaint;
    if (pending.empty())
        return nullptr;
    if (filter)
    {
        const Window* window = desktop().find(filter);
        return window && isVisible(*window) && (!empty(window->update) || window->internalPaint)
                   ? filter
                   : nullptr;
    }
    // A single window to paint is the one the walk finds, if the walk reaches it.
    if (pending.size() == 1)
    {
        const Window* window = desktop().find(pending.front());
        return window && reachedByWalk(*window) ? pending.front() : nullptr;
    }
    for (HWND top : desktop().topLevel())
        if (HWND found = findInvalid(top))
            return found;
    return nullptr;
}
} // namespace user

extern "C" BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase)
{
    if (!handle)
    {
        for (HWND top : std::vector<HWND>(desktop().topLevel()))
            redraw(top, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return TRUE;
    }
    Window* window = user::window(handle);
    if (!window)
        return FALSE;
    user::invalidate(*window, rect, erase != FALSE, 0);
    return TRUE;
}

extern "C" BOOL ValidateRect(HWND handle, const RECT* rect)
{
    Window* window = user::window(handle);
    if (!window)
        return FALSE;
    validate(*window, rect, 0);
    return TRUE;
}

extern "C" BOOL RedrawWindow(HWND handle, const RECT* rect, HRGN, UINT flags)
{
    if (!handle)
    {
        for (HWND top : std::vector<HWND>(desktop().topLevel()))
            redraw(top, rect, flags);
        return TRUE;
    }
    if (!user::window(handle))
        return FALSE;
    redraw(handle, rect, flags);
    return TRUE;
}

extern "C" BOOL UpdateWindow(HWND handle)
{
    if (!user::window(handle))
        return FALSE;
    updateNow(handle, RDW_UPDATENOW);
    return TRUE;
}

extern "C" BOOL GetUpdateRect(HWND handle, LPRECT rect, BOOL erase)
{
    Window* window = user::window(handle);
    if (!window)
        return FALSE;
    if (rect)
        *rect = window->update;
    if (erase)
        eraseNow(*window);
    return empty(window->update) ? FALSE : TRUE;
}

extern "C" HDC BeginPaint(HWND handle, LPPAINTSTRUCT paint)
{
    Window* window = user::window(handle);
    if (!window || !paint)
        return nullptr;
    const RECT area = window->update;
    const bool erase = window->eraseNeeded;
    window->update = RECT{};
    window->eraseNeeded = false;
    window->internalPaint = false;
    notePaint(*window);
    window->paintBegun = true;
    HDC dc = gdi::createSurfaceDC(reinterpret_cast<std::uintptr_t>(handle), area, handle);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = area;
    if (erase)
        paint->fErase =
            SendMessageW(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

extern "C" BOOL EndPaint(HWND, const PAINTSTRUCT* paint)
{
    if (!paint)
        return FALSE;
    DeleteDC(paint->hdc);
    return TRUE;
}

extern "C" HDC GetDC(HWND handle)
{
    if (!handle)
        handle = desktop().desktopWindow();
    const Window* window = user::window(handle);
    if (!window)
        return nullptr;
    return gdi::createSurfaceDC(reinterpret_cast<std::uintptr_t>(handle), clientArea(*window),
                                handle);
}

extern "C" int ReleaseDC(HWND, HDC dc)
{
    return DeleteDC(dc) ? 1 : 0;
}

extern "C" int ScrollWindowEx(HWND handle, int dx, int dy, const RECT* scroll, const RECT* clip,
                              HRGN, LPRECT updateRect, UINT flags)
{
    Window* window = user::window(handle);
    if (!window)
        return ERROR;
    RECT area = scroll ? intersection(*scroll, clientArea(*window)) : clientArea(*window);
    if (clip)
        area = intersection(area, *clip);
    gdi::scrollSurface(reinterpret_cast<std::uintptr_t>(handle), area, dx, dy);
    if (!empty(window->update))
        window->update = intersection(RECT{window->update.left + dx, window->update.top + dy,
                                           window->update.right + dx, window->update.bottom + dy},
                                      clientArea(*window));
    notePaint(*window);
    if (flags & SW_SCROLLCHILDREN)
        for (HWND child : std::vector<HWND>(window->children))
            if (const Window* c = desktop().find(child))
                SetWindowPos(child, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    RECT uncovered{};
    if (dy > 0)
        uncovered = RECT{area.left, area.top, area.right, std::min(area.top + dy, area.bottom)};
    else if (dy < 0)
        uncovered = RECT{area.left, std::max(area.bottom + dy, area.top), area.right, area.bottom};
    if (dx > 0)
        uncovered = unite(uncovered, RECT{area.left, area.top, std::min(area.left + dx, area.right),
                                          area.bottom});
    else if (dx < 0)
        uncovered = unite(uncovered, RECT{std::max(area.right + dx, area.left), area.top,
                                          area.right, area.bottom});
    if (updateRect)
        *updateRect = uncovered;
    if (flags & SW_INVALIDATE && !empty(uncovered))
        if (Window* still = desktop().find(handle))
            user::invalidate(*still, &uncovered, (flags & SW_ERASE) != 0,
                             flags & SW_SCROLLCHILDREN ? RDW_ALLCHILDREN : 0);
    return empty(uncovered) ? NULLREGION : SIMPLEREGION;
}

extern "C" BOOL ScrollWindow(HWND handle, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    return ScrollWindowEx(handle, dx, dy, scroll, clip, nullptr, nullptr,
                          SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN)) != ERROR;
}
