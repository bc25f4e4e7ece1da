// The framework's device contexts: CDC wraps a handle; CPaintDC paints a window
// between BeginPaint and EndPaint; CClientDC draws on a window's client area.
#pragma once

#include "CObject.h"
#include "GdiObjects.h"
#include "Geometry.h"

// Only pointers to it appear here, so the full definition is not needed.
class CWnd;

// Holds one GDI device context handle, null until one is attached or created, and offers the
// drawing calls on it.
class CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)

public:
    CDC() = default;
    ~CDC() override;

    HDC m_hDC = nullptr;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    // A wrapper of a device context the framework does not own, valid while it lives.
    static CDC* FromHandle(HDC dc);
    BOOL Attach(HDC dc);
    HDC Detach();
    // A new memory context starts with a 1 by 1 monochrome bitmap, so select a bitmap of the
    // wanted size before drawing into it.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    CGdiObject* SelectStockObject(int index);
    // An object must not be deleted while it is selected; select the previous one back first.
    CFont* SelectObject(CFont* font);
    CBrush* SelectObject(CBrush* brush);
    CPen* SelectObject(CPen* pen);
    CBitmap* SelectObject(CBitmap* bitmap);
    HGDIOBJ SelectObject(HGDIOBJ object);
    int SaveDC();
    // Takes the number SaveDC returned, or -1 for the latest saved state.
    BOOL RestoreDC(int saved);

    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);
    int GetDeviceCaps(int index) const;
    // Conversions overwrite the caller's points and depend on the mapping mode of this context.
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    void LPtoDP(LPRECT rect) const;
    int GetClipBox(LPRECT rect) const;
    int IntersectClipRect(LPCRECT rect);

    BOOL GetTextMetrics(LPTEXTMETRICW metrics) const;
    CSize GetTextExtent(LPCWSTR text, int count) const;
    int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format);
    BOOL TextOut(int x, int y, LPCWSTR text, int count);
    void FillRect(LPCRECT rect, CBrush* brush);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FrameRect(LPCRECT rect, CBrush* brush);
    BOOL Rectangle(LPCRECT rect);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                DWORD rop);
};

// Meant for handling WM_PAINT: BeginPaint validates the update region, so a second one for the
// same message finds nothing left to paint.
class CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)

public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    // Filled by BeginPaint and needed again by EndPaint; rcPaint in it is the area to redraw.
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};

class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)

public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

protected:
    // Kept because a window's context is released together with its window handle.
    HWND m_hWnd = nullptr;
};
