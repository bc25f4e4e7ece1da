// The fixed metrics and colours of the stand-in's screen (96 dots per inch).
#include <windows.h>

#include "user/SystemParameters.h"

#include <array>
#include <string_view>

extern "C" int GetSystemMetrics(int index)
{
    switch (index)
    {
    // Indices that share a value share a return. An index without a case gives 0.
    case SM_CXSCREEN:
        return 1920;
    case SM_CYSCREEN:
        return 1080;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 17;
    case SM_CYCAPTION:
        return 23;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    default:
        return 0;
    }
}

namespace
{
// The colour indices run from 0 to COLOR_HOTLIGHT, so the count is one more than the last; with
// COLOR_HOTLIGHT at 26 that is 27. A case for a higher index in colorOf needs this limit raised
// too.
constexpr int kColorCount = COLOR_HOTLIGHT + 1;

COLORREF colorOf(int index)
{
    switch (index)
    {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
        return RGB(160, 160, 160);
    case COLOR_GRAYTEXT:
        return RGB(109, 109, 109);
    case COLOR_HIGHLIGHT:
        return RGB(0, 120, 215);
    case COLOR_SCROLLBAR:
        return RGB(200, 200, 200);
    case COLOR_INFOBK:
        return RGB(255, 255, 225);
    case COLOR_HOTLIGHT:
        return RGB(0, 102, 204);
    case COLOR_WINDOWFRAME:
        return RGB(100, 100, 100);
    default:
        return RGB(0, 0, 0);
    }
}
} // namespace

extern "C" DWORD GetSysColor(int index)
{
    return index >= 0 && index < kColorCount ? colorOf(index) : 0;
}

extern "C" HBRUSH GetSysColorBrush(int index)
{
    // The brushes are made together on the first call and then shared by later ones, so callers
    // must not delete what they get.
    static const std::array<HBRUSH, kColorCount> brushes = []
    {
        std::array<HBRUSH, kColorCount> made{};
        for (int i = 0; i < kColorCount; ++i)
            made[static_cast<std::size_t>(i)] = CreateSolidBrush(colorOf(i));
        return made;
    }();
    // Out of range means no brush here, while GetSysColor answers 0, which is also black.
    return index >= 0 && index < kColorCount ? brushes[static_cast<std::size_t>(index)] : nullptr;
}

extern "C" BOOL SystemParametersInfoW(UINT action, UINT, PVOID data, UINT)
{
    // For the one supported action, data must point to a whole LOGFONTW; the size and flags
    // arguments are ignored.
    if (action != SPI_GETICONTITLELOGFONT || data == nullptr)
        return FALSE;
    // The icon titles' font: 9 points at 96 dots per inch.
    LOGFONTW font{};
    // 9 points * 96 / 72 = 12 pixels; the minus sign asks for character height instead of cell
    // height.
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    // copy writes no terminator; the zeroed font supplies it.
    std::wstring_view(L"Segoe UI").copy(font.lfFaceName, LF_FACESIZE - 1);
    *static_cast<LOGFONTW*>(data) = font;
    return TRUE;
}
