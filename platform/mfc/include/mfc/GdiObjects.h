// The framework's wrappers of graphics objects: each owns its handle and
// deletes it with itself.
#pragma once

#include "CObject.h"

// Holds one GDI handle in m_hObject, null until something is created or attached, and lets the
// derived classes add the creation calls and a typed view of that handle. Attach and Detach move a
// handle in and out, and with it the duty to delete it. A handle must not be deleted while it is
// still selected into a device context.
class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)

public:
    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, LPVOID buffer) const;
};

class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)

public:
    CPen() = default;
    // The result of CreatePen is dropped here; a caller that must notice a failure can
    // default-construct the pen and call CreatePen itself.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    // The cast does not check the kind of object, so the handle attached to a CPen has to be a
    // pen.
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)

public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)

public:
    BOOL CreateFontIndirect(const LOGFONTW* font);
    // pointSize in tenths of a point.
    BOOL CreatePointFont(int pointSize, LPCWSTR faceName, class CDC* dc = nullptr);
    int GetLogFont(LOGFONTW* font) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT font);
};

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)

public:
    // A bitmap of the current resource module.
    BOOL LoadBitmap(UINT id);
    // GDI takes the colour format from dc, and a new memory DC starts with a monochrome bitmap;
    // pass a window or screen DC for colour.
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    int GetBitmap(BITMAP* info) const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
