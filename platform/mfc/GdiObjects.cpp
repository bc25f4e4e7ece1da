/*
 * Wraps GDI handles in objects that delete them. The create and load methods pass a fresh handle
 * to Attach, which turns a null one into FALSE, and the destructor deletes what is still held. A
 * wrapper takes a new handle only while it is empty.
 */
#include "mfc/GdiObjects.h"

#include "mfc/CDC.h"
#include "mfc/ModuleState.h"

#include <cwchar>
#include <memory>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || m_hObject)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach empties the wrapper first, so the destructor cannot delete the handle again.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID buffer) const
{
    return ::GetObjectW(m_hObject, size, buffer);
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    return Attach(::CreatePen(style, width, color));
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    return Attach(::CreateSolidBrush(color));
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* font)
{
    return Attach(::CreateFontIndirectW(font));
}

BOOL CFont::CreatePointFont(int pointSize, LPCWSTR faceName, CDC* dc)
{
    LOGFONTW font{};
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // The size is in tenths of a point, so 720 of them make an inch, and 360 rounds to nearest.
    // 100 at 96 dpi gives -(9600 + 360) / 720 = -13; the minus sign asks for character height, not
    // cell height.
    font.lfHeight = -(pointSize * dpi + 360) / 720;
    font.lfCharSet = DEFAULT_CHARSET;
    // Copies one less than the field holds; the zeroed structure supplies the terminator.
    if (faceName)
        wcsncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&font);
}

int CFont::GetLogFont(LOGFONTW* font) const
{
    return GetObject(sizeof(LOGFONTW), font);
}

// Wrappers of fonts the framework does not own, kept for the module's life.
CFont* CFont::FromHandle(HFONT font)
{
    if (!font)
        return nullptr;
    struct Release
    {
        void operator()(CFont* wrapper) const
        {
            // The font is borrowed, so it must outlive its wrapper.
            wrapper->Detach();
            delete wrapper;
        }
    };
    static std::unordered_map<HFONT, std::unique_ptr<CFont, Release>> wrappers;
    auto& wrapper = wrappers[font];
    if (!wrapper)
    {
        wrapper.reset(new CFont());
        wrapper->m_hObject = font;
    }
    return wrapper.get();
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    return Attach(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    return GetObject(sizeof(BITMAP), info);
}
