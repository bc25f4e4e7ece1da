/*
 * Pins down the numbers GDI reports for fonts: exact text metrics for several logical heights, and
 * the extent of one string. metricsOf selects a font into a memory device context, so no window is
 * needed, and the table-driven test compares its results field by field.
 */
#include <windows.h>

#include <gtest/gtest.h>

namespace
{
struct Metrics
{
    LONG height;
    LONG ascent;
    LONG descent;
    LONG leading;
    LONG width;
};

Metrics metricsOf(LONG logicalHeight)
{
    LOGFONTW font{};
    font.lfHeight = logicalHeight;
    const HFONT handle = CreateFontIndirectW(&font);
    const HDC dc = CreateCompatibleDC(nullptr);
    // The font selected before goes back first, because a font must not be deleted while a device
    // context still has it selected.
    const HGDIOBJ previous = SelectObject(dc, handle);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(handle);
    return Metrics{tm.tmHeight, tm.tmAscent, tm.tmDescent, tm.tmInternalLeading, tm.tmAveCharWidth};
}

TEST(FontMetricsTest, MetricsFollowTheDocumentedRules)
{
    struct Case
    {
        LONG logicalHeight;
        Metrics expected;
    };
    // A negative height asks for the character height, a positive one for the cell height: -11
    // gives ascent 11 + descent 2 = 13, of which 2 are leading.
    const Case cases[] = {
        {-11, {13, 11, 2, 2, 6}}, // 8 points: the dialog font
        {0, {13, 11, 2, 2, 6}},   // the default is 8 points
        {13, {13, 11, 2, 2, 6}},  // a cell height
        {-16, {19, 16, 3, 3, 9}}, {1, {1, 1, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        const Metrics m = metricsOf(c.logicalHeight);
        EXPECT_EQ(m.height, c.expected.height) << c.logicalHeight;
        EXPECT_EQ(m.ascent, c.expected.ascent) << c.logicalHeight;
        EXPECT_EQ(m.descent, c.expected.descent) << c.logicalHeight;
        EXPECT_EQ(m.leading, c.expected.leading) << c.logicalHeight;
        EXPECT_EQ(m.width, c.expected.width) << c.logicalHeight;
    }
}

TEST(FontMetricsTest, EveryCharacterAdvancesTheAverageWidth)
{
    const HFONT font = CreateFontW(-11, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                   0, 0, L"Segoe UI");
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, L"iiWW.", 5, &size));
    // Five characters of 6 pixels make 30, narrow and wide ones alike.
    EXPECT_EQ(size.cx, 30);
    EXPECT_EQ(size.cy, 13);
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
}
} // namespace
