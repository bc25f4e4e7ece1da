/*
 * Holds one GDI device context per object and forwards drawing, text and state calls to it. Attach
 * and Detach move the handle in and out, and the CDC destructor deletes one that is still held.
 * The paint and client variants borrow their handle from a window and detach it before the base
 * destructor runs. Contexts from outside and objects replaced by a selection are returned as
 * cached wrappers that do not own them.
 */
#include "mfc/CDC.h"

#include "mfc/CWnd.h"

#include <memory>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)

namespace
{
bool alive(HDC dc)
{
    return ::GetDeviceCaps(dc, LOGPIXELSY) != 0;
}

bool alive(HGDIOBJ object)
{
    return ::GetObjectType(object) != 0;
}

// Wrappers of handles the framework does not own, made on demand and dropped once
// their handle is gone (handles are never used twice).
template <typename Wrapper, typename Handle>
Wrapper* wrapperOf(Handle handle)
{
    // Detach must come before delete: CDC's destructor, for one, would otherwise delete a handle
    // that belongs to someone else.
    struct Release
    {
        void operator()(Wrapper* wrapper) const
        {
            wrapper->Detach();
            delete wrapper;
        }
    };
    // One map per wrapper type, so the same font handle can have both a CFont and a CGdiObject
    // wrapper.
    static std::unordered_map<Handle, std::unique_ptr<Wrapper, Release>> wrappers;
    if (auto found = wrappers.find(handle); found != wrappers.end())
        return found->second.get();
    // The sweep runs only when a handle is new to this map, so a wrapper stays valid at least as
    // long as its handle.
    std::erase_if(wrappers, [](const auto& entry) { return !alive(entry.first); });
    auto& wrapper = wrappers[handle];
    wrapper.reset(new Wrapper());
    wrapper->Attach(handle);
    return wrapper.get();
}

template <typename Wrapper>
Wrapper* selected(HDC dc, HGDIOBJ object)
{
    // The result wraps the object that was selected before; it is not the C++ object a caller once
    // passed in. It is null when the selection fails.
    HGDIOBJ previous = ::SelectObject(dc, object);
    return previous ? wrapperOf<Wrapper>(previous) : nullptr;
}
} // namespace

CDC::~CDC()
{
    if (m_hDC)
        ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC dc)
{
    return dc ? wrapperOf<CDC>(dc) : nullptr;
}

BOOL CDC::Attach(HDC dc)
{
    // Replacing a held handle would lose it, so the caller must detach first.
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    // Detaching first keeps the destructor from deleting the context a second time.
    return m_hDC ? ::DeleteDC(Detach()) : FALSE;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return selected<CGdiObject>(m_hDC, ::GetStockObject(index));
}

CFont* CDC::SelectObject(CFont* font)
{
    return selected<CFont>(m_hDC, font->m_hObject);
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return selected<CBrush>(m_hDC, brush->m_hObject);
}

CPen* CDC::SelectObject(CPen* pen)
{
    return selected<CPen>(m_hDC, pen->m_hObject);
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return selected<CBitmap>(m_hDC, bitmap->m_hObject);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    return ::SelectObject(m_hDC, object);
}

int CDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}

BOOL CDC::RestoreDC(int saved)
{
    return ::RestoreDC(m_hDC, saved);
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return ::SetTextColor(m_hDC, color);
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return ::SetBkColor(m_hDC, color);
}

int CDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}

int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hDC, index);
}

void CDC::DPtoLP(LPPOINT points, int count) const
{
    ::DPtoLP(m_hDC, points, count);
}

// A RECT is laid out as two points, (left, top) and (right, bottom), so it converts as an array of
// 2.
void CDC::DPtoLP(LPRECT rect) const
{
    ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::LPtoDP(LPRECT rect) const
{
    ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2);
}

int CDC::GetClipBox(LPRECT rect) const
{
    return ::GetClipBox(m_hDC, rect);
}

int CDC::IntersectClipRect(LPCRECT rect)
{
    return ::IntersectClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICW metrics) const
{
    return ::GetTextMetricsW(m_hDC, metrics);
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const
{
    SIZE size{};
    ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return CSize(size);
}

int CDC::DrawText(LPCWSTR text, int count, LPRECT rect, UINT format)
{
    return ::DrawTextW(m_hDC, text, count, rect, format);
}

BOOL CDC::TextOut(int x, int y, LPCWSTR text, int count)
{
    return ::TextOutW(m_hDC, x, y, text, count);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    ::FillRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject));
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // An opaque text call without characters fills the rectangle with the background colour, which
    // is therefore changed for this one call and then restored.
    const COLORREF previous = ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    ::FrameRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject));
}

BOOL CDC::Rectangle(LPCRECT rect)
{
    return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous{};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

BOOL CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                 DWORD rop)
{
    // A null source suits raster operations that read no source, such as PATCOPY.
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY,
                    rop);
}

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window->m_hWnd)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // EndPaint gives the context back, so the handle must leave the object before the base
    // destructor could delete it.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

// A null window gives the context of the whole screen.
CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr)
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
