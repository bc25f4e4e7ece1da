/*
 * Derives a font's metrics from its logical description by integer arithmetic alone, without
 * consulting a font file or device. Every character counts as one average width, so text width is
 * that average times the character count. Both functions depend only on their arguments.
 */
#include "FontMetrics.h"

#include <algorithm>
#include <cstdlib>

namespace gdi
{
namespace
{
// 8 points at 96 dots per inch, as a character height.
constexpr LONG kDefaultHeight = -11;
} // namespace

TEXTMETRICW fontMetrics(const LOGFONTW& font)
{
    const LONG requested = font.lfHeight != 0 ? font.lfHeight : kDefaultHeight;
    TEXTMETRICW metrics{};
    // A negative height excludes internal leading, which is added: -11 gives leading 2 and height
    // 13. A positive height already includes it.
    if (requested < 0)
    {
        const LONG em = -requested;
        metrics.tmInternalLeading = em / 5;
        metrics.tmHeight = em + metrics.tmInternalLeading;
    }
    else
    {
        metrics.tmHeight = requested;
        metrics.tmInternalLeading = requested / 6;
    }
    metrics.tmDescent = metrics.tmHeight / 5;
    metrics.tmAscent = metrics.tmHeight - metrics.tmDescent;
    metrics.tmExternalLeading = 0;
    // Height 13 gives 84 / 13 = 6; the floor of 1 keeps tiny fonts from measuring zero.
    metrics.tmAveCharWidth = std::max<LONG>(1, (metrics.tmHeight * 6 + 6) / 13);
    metrics.tmMaxCharWidth = metrics.tmAveCharWidth;
    metrics.tmWeight = font.lfWeight != FW_DONTCARE ? font.lfWeight : FW_NORMAL;
    metrics.tmDigitizedAspectX = 96;
    metrics.tmDigitizedAspectY = 96;
    metrics.tmFirstChar = L' ';
    metrics.tmLastChar = 0xFFFD;
    metrics.tmDefaultChar = L'?';
    metrics.tmBreakChar = L' ';
    metrics.tmItalic = font.lfItalic;
    metrics.tmUnderlined = font.lfUnderline;
    metrics.tmStruckOut = font.lfStrikeOut;
    metrics.tmPitchAndFamily = font.lfPitchAndFamily;
    metrics.tmCharSet = font.lfCharSet;
    return metrics;
}

LONG textWidth(const TEXTMETRICW& metrics, int count)
{
    return metrics.tmAveCharWidth * std::max(count, 0);
}
} // namespace gdi
