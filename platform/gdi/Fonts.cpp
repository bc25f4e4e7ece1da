// Fonts and text measurement.
#include "DeviceContext.h"
#include "FontMetrics.h"
#include "GdiObjects.h"

#include <cwchar>

// Copies the caller's description and works out face and metrics once, here, so later reads need
// no recomputation. The stored metrics therefore go stale if log is changed afterwards. Returns
// null when the object table is full.
extern "C" HFONT CreateFontIndirectW(const LOGFONTW* font)
{
    if (!font)
        return nullptr;
    gdi::FontObject made{*font, {}};
    // keptFaceName reads up to a terminator, so one is forced in before the call, even if the
    // caller filled the whole array.
    made.log.lfFaceName[LF_FACESIZE - 1] = 0;
    made.face = gdi::keptFaceName(made.log.lfFaceName);
    made.metrics = gdi::fontMetrics(made.log);
    return static_cast<HFONT>(gdi::addObject(made));
}

extern "C" HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight,
                             DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                             DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                             DWORD pitchAndFamily, LPCWSTR faceName)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    // The narrowing casts keep the low eight bits: 1 stays 1, but 256 would become 0.
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // The zeroed structure plus a copy of at most LF_FACESIZE - 1 characters leaves the name
    // terminated; a null name leaves it empty.
    if (faceName)
        std::wcsncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

extern "C" BOOL GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics)
{
    const gdi::DeviceContext* found = gdi::findDeviceContext(dc);
    if (!found || !metrics)
        return FALSE;
    *metrics = gdi::selectedFontMetrics(*found);
    return TRUE;
}

extern "C" BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size)
{
    const gdi::DeviceContext* found = gdi::findDeviceContext(dc);
    // Null text is accepted with a count of 0, which yields width 0 and the font's full height.
    if (!found || !size || count < 0 || (!text && count > 0))
        return FALSE;
    const TEXTMETRICW& metrics = gdi::selectedFontMetrics(*found);
    size->cx = gdi::textWidth(metrics, count);
    size->cy = metrics.tmHeight;
    return TRUE;
}
