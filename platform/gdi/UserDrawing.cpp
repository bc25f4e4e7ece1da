// The window system's drawing calls (DrawText, FillRect, FrameRect,
// DrawFocusRect), which draw through the device contexts kept here.
#include "DeviceContext.h"
#include "FontMetrics.h"
#include "TextLayout.h"

#include <winuser.h>

#include <algorithm>
#include <cwchar>
#include <span>

namespace
{
gdi::DeviceContext* context(HDC dc)
{
    return gdi::findDeviceContext(dc);
}

// The operation stays non-opaque, so recording a frame doesn't drop what was drawn earlier inside
// it.
void recordFrame(const gdi::DeviceContext& dc, const RECT& rect, COLORREF color)
{
    gdi::DrawCall op;
    op.kind = gdi::DrawKind::Frame;
    op.rect = dc.toSurface(rect);
    op.color = color;
    dc.record(op);
}
} // namespace

extern "C" int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    const gdi::DeviceContext* found = context(dc);
    if (!found || !rect)
        return 0;
    // A brush for which no colour is found fails the call before anything is recorded.
    const std::optional<COLORREF> color = gdi::brushColor(brush);
    if (!color)
        return 0;
    gdi::DrawCall op;
    op.kind = gdi::DrawKind::Fill;
    op.rect = found->toSurface(*rect);
    op.color = *color;
    // Marks the fill as covering, which lets the surface drop the earlier operations it hides.
    op.opaque = true;
    found->record(op);
    return 1;
}

extern "C" int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    const gdi::DeviceContext* found = context(dc);
    if (!found || !rect)
        return 0;
    const std::optional<COLORREF> color = gdi::brushColor(brush);
    if (!color)
        return 0;
    recordFrame(*found, *rect, *color);
    return 1;
}

extern "C" BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    const gdi::DeviceContext* found = context(dc);
    if (!found || !rect)
        return FALSE;
    // The call brings no brush, so the frame takes the context's text colour.
    recordFrame(*found, *rect, found->state.textColor);
    return TRUE;
}

// Vertical alignment applies to single lines only, as documented for DrawText.
extern "C" int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    gdi::DeviceContext* found = context(dc);
    // Null text passes only with a count of 0, since any other count would read through the
    // pointer.
    if (!found || !rect || (!text && count != 0))
        return 0;
    // A negative count means the text ends at its terminating zero.
    std::wstring_view raw(text ? text : L"", count < 0 ? std::wcslen(text) : count);
    std::wstring stripped;
    std::wstring_view shown = raw;
    // shown becomes a view of stripped, which therefore has to live as long as the drawing below.
    if (!(format & DT_NOPREFIX))
        shown = stripped = gdi::withoutPrefixes(raw);
    const TEXTMETRICW& metrics = gdi::selectedFontMetrics(*found);
    const LONG lineHeight = metrics.tmHeight;
    // A single line with neither tabs to expand nor an ellipsis to fit is the text as
    // given: no list of lines is built for it.
    std::vector<std::wstring> laidOut;
    std::vector<std::wstring_view> laidOutLines;
    std::span<const std::wstring_view> lines(&shown, 1);
    // Only DT_SINGLELINE on its own among these three flags takes the short way. A format of 0
    // goes through the layout, because its text may hold line ends.
    if ((format & (DT_SINGLELINE | DT_EXPANDTABS | DT_END_ELLIPSIS)) != DT_SINGLELINE)
    {
        laidOut = gdi::layoutLines(shown, format, rect->right - rect->left, metrics);
        // The views point into laidOut, so that list must not change while lines is in use.
        laidOutLines.assign(laidOut.begin(), laidOut.end());
        lines = laidOutLines;
    }
    const LONG height = lineHeight * static_cast<LONG>(lines.size());
    LONG widest = 0;
    for (const std::wstring_view line : lines)
        widest = std::max(widest, gdi::textWidth(metrics, static_cast<int>(line.size())));

    // Measures only: the rectangle is changed and nothing is recorded. With a left of 0, a right
    // of 100 and a widest line of 40, the right edge becomes 40 for single-line or word-broken
    // text and stays 100 otherwise.
    if (format & DT_CALCRECT)
    {
        if (format & DT_SINGLELINE || format & DT_WORDBREAK)
            rect->right = rect->left + widest;
        else
            rect->right = std::max(rect->right, rect->left + widest);
        rect->bottom = rect->top + height;
        return height;
    }

    LONG top = rect->top;
    if (format & DT_SINGLELINE)
    {
        // A 16 high line in a 20 high rectangle moves down by 2; a line taller than the rectangle
        // starts above it.
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }
    RECT clip = found->state.clip;
    if (!(format & DT_NOCLIP))
    {
        // The context's clip is in surface coordinates, so the rectangle is converted before the
        // two are intersected.
        const RECT limit = found->toSurface(*rect);
        clip.left = std::max(clip.left, limit.left);
        clip.top = std::max(clip.top, limit.top);
        clip.right = std::min(clip.right, limit.right);
        clip.bottom = std::min(clip.bottom, limit.bottom);
    }
    for (const std::wstring_view line : lines)
    {
        const LONG lineWidth = gdi::textWidth(metrics, static_cast<int>(line.size()));
        LONG left = rect->left;
        if (format & DT_CENTER)
            left = rect->left + (rect->right - rect->left - lineWidth) / 2;
        else if (format & DT_RIGHT)
            left = rect->right - lineWidth;
        // An empty line records no operation but still takes its height, which keeps blank lines
        // in the text.
        if (!line.empty())
        {
            gdi::DrawCall op;
            op.kind = gdi::DrawKind::Text;
            op.rect = found->toSurface(RECT{left, top, left + lineWidth, top + lineHeight});
            op.color = found->state.textColor;
            // Only the opaque background mode makes text hide what lies under its cell.
            op.opaque = found->state.backgroundMode == OPAQUE;
            op.background = found->state.backgroundColor;
            gdi::describeSelectedFont(*found, op, metrics);
            found->record(op, line, clip);
        }
        top += lineHeight;
    }
    return height;
}
