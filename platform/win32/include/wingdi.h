// The graphics device interface (library "gdi"): device contexts that record what
// is drawn, fonts with fixed metrics, brushes, pens and bitmaps.
//
// Font metrics are fixed and documented, so that text measurement and layout are
// the same on every machine. For a font whose LOGFONT height is h:
//   h < 0 (character height): em = -h, tmInternalLeading = em / 5, tmHeight = em + leading;
//   h > 0 (cell height):      tmHeight = h, tmInternalLeading = h / 6;
//   h = 0:                    as h = -11 (8 points at 96 dots per inch).
//   tmDescent = tmHeight / 5, tmAscent = tmHeight - tmDescent, tmExternalLeading = 0.
//   Every character advances tmAveCharWidth = (tmHeight * 6 + 6) / 13 pixels
//   (at least 1), whatever its face, weight or style: a 13-pixel font is 6 wide.
// The device has 96 dots per inch and the mapping mode MM_TEXT.
#pragma once

#include "windef.h"

// Counts the terminator too, so a face name has at most 31 characters.
#define LF_FACESIZE 32

// Two worked heights: lfHeight -11 gives em 11, internal leading 11 / 5 = 2, height 13, descent 2,
// ascent 11 and character width (13 * 6 + 6) / 13 = 6. A positive 16 is the whole cell: leading 2,
// descent 3, ascent 13, width 7.
struct tagLOGFONTW
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONTW = tagLOGFONTW;
using LPLOGFONTW = LOGFONTW*;

struct tagTEXTMETRICW
{
    LONG tmHeight;
    // Ascent and descent add up to tmHeight, and the internal leading lies inside that height, so
    // the step from line to line is tmHeight + tmExternalLeading; do not add the internal leading
    // again.
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using TEXTMETRICW = tagTEXTMETRICW;
using LPTEXTMETRICW = TEXTMETRICW*;

struct tagLOGBRUSH
{
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};
using LOGBRUSH = tagLOGBRUSH;

struct tagLOGPEN
{
    UINT lopnStyle;
    // A POINT although a pen has one width: the width is in x, and y is ignored.
    POINT lopnWidth;
    COLORREF lopnColor;
};
using LOGPEN = tagLOGPEN;

struct tagBITMAP
{
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // The distance in bytes from one pixel row to the next. Rows can be padded, so step by this
    // value and not by bmWidth * bmBitsPixel / 8.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};
using BITMAP = tagBITMAP;

#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0
// The family sits above the low four bits, which leaves those for the pitch, so both can be joined
// with | in lfPitchAndFamily: FF_SWISS | DEFAULT_PITCH is 0x20.
#define FF_SWISS (2 << 4)

// Indexes for GetStockObject, not handles. The numbering has gaps (there is no 9 or 15 here), so
// do not loop over it as a range.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_MEMDC 10

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define PS_SOLID 0
#define PS_NULL 5

#define TRANSPARENT 1
#define OPAQUE 2
#define MM_TEXT 1
#define SRCCOPY 0x00CC0020
// Its top byte is not zero, which RGB() cannot produce, so it is distinct from any colour made
// that way; white is 0x00FFFFFF.
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFFL
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(-1))
// Results of the clip calls: an empty region is still a success and gives NULLREGION (1), while 0
// is failure. Being a macro, ERROR also replaces that word where later code uses it as an
// identifier.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define LOGPIXELSX 88
#define LOGPIXELSY 90

extern "C"
{
    WINGDIAPI HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font);
    // The parameters follow the members of LOGFONTW one for one, from lfHeight to lfFaceName, so
    // the two ways to make a font can be checked against each other.
    WINGDIAPI HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation,
                                       int weight, DWORD italic, DWORD underline, DWORD strikeOut,
                                       DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                                       DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName);
    WINGDIAPI HBRUSH WINAPI CreateSolidBrush(COLORREF color);
    WINGDIAPI HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush);
    WINGDIAPI HPEN WINAPI CreatePen(int style, int width, COLORREF color);
    WINGDIAPI HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                                          const void* bits);
    WINGDIAPI HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height);
    WINGDIAPI HGDIOBJ WINAPI GetStockObject(int index);
    WINGDIAPI BOOL WINAPI DeleteObject(HGDIOBJ object);
    WINGDIAPI int WINAPI GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
    WINGDIAPI DWORD WINAPI GetObjectType(HGDIOBJ object);

    WINGDIAPI HDC WINAPI CreateCompatibleDC(HDC dc);
    WINGDIAPI BOOL WINAPI DeleteDC(HDC dc);
    // Returns the object it replaces. Keep that one and select it back before deleting the new
    // object, so that the context does not go on holding a deleted handle.
    WINGDIAPI HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
    WINGDIAPI HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type);
    WINGDIAPI int WINAPI SaveDC(HDC dc);
    // A positive value names a level that SaveDC returned; a negative one counts back from the
    // latest, so -1 undoes the last SaveDC. It is also how to widen the clip again after
    // IntersectClipRect, which can shrink it but not enlarge it.
    WINGDIAPI BOOL WINAPI RestoreDC(HDC dc, int saved);
    WINGDIAPI COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
    WINGDIAPI COLORREF WINAPI GetTextColor(HDC dc);
    WINGDIAPI COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
    WINGDIAPI COLORREF WINAPI GetBkColor(HDC dc);
    WINGDIAPI int WINAPI SetBkMode(HDC dc, int mode);
    WINGDIAPI int WINAPI GetBkMode(HDC dc);
    WINGDIAPI int WINAPI SetMapMode(HDC dc, int mode);
    WINGDIAPI int WINAPI GetMapMode(HDC dc);
    // In MM_TEXT a logical unit is one pixel, so what remains is the viewport origin: with the
    // origin at (10, 20), device point (15, 25) is logical (5, 5).
    WINGDIAPI BOOL WINAPI DPtoLP(HDC dc, LPPOINT points, int count);
    WINGDIAPI BOOL WINAPI LPtoDP(HDC dc, LPPOINT points, int count);
    WINGDIAPI BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
    WINGDIAPI BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin);
    WINGDIAPI int WINAPI GetDeviceCaps(HDC dc, int index);
    WINGDIAPI int WINAPI GetClipBox(HDC dc, LPRECT rect);
    WINGDIAPI int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom);

    WINGDIAPI BOOL WINAPI GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics);
    // Because characters have a fixed advance, five characters in a 13-pixel font measure 5 * 6 =
    // 30 by 13. The count is explicit, so the text need not be terminated.
    WINGDIAPI BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);
    WINGDIAPI BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
    WINGDIAPI BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect,
                                      LPCWSTR text, UINT count, const INT* dx);
    WINGDIAPI BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
    WINGDIAPI BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
    WINGDIAPI BOOL WINAPI LineTo(HDC dc, int x, int y);
    WINGDIAPI BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source,
                                 int sourceX, int sourceY, DWORD rop);
}
