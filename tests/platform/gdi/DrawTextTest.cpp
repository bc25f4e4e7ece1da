/*
 * Checks how DrawTextW breaks, measures, aligns and clips text by reading back the drawing kept
 * for a bitmap instead of its pixels. Tests draw through a memory context that holds the bitmap
 * and a fixed font, then compare the texts and rectangles that lines() returns in the order they
 * are kept. Expected numbers follow from the font's 6 by 13 pixel cell, so another font would
 * change nearly all of them.
 */
#include <windows.h>

#include <gdi/Drawing.h>

#include <gmock/gmock.h>

namespace
{
// Draws into a bitmap through a memory context with the 8-point font: 13 pixels a
// line, 6 a character.
class DrawTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                             L"MS Shell Dlg");
        m_bitmap = CreateCompatibleBitmap(nullptr, 400, 400);
        m_dc = CreateCompatibleDC(nullptr);
        m_previousBitmap = SelectObject(m_dc, m_bitmap);
        m_previousFont = SelectObject(m_dc, m_font);
    }
    // The earlier objects go back first, since GDI does not delete a bitmap or font that is still
    // selected.
    void TearDown() override
    {
        SelectObject(m_dc, m_previousFont);
        SelectObject(m_dc, m_previousBitmap);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
        DeleteObject(m_font);
    }

    std::vector<std::pair<std::wstring, RECT>> lines() const
    {
        std::vector<std::pair<std::wstring, RECT>> drawn;
        for (const gdi::DrawOp& op :
             gdi::surfaceDrawing(reinterpret_cast<std::uintptr_t>(m_bitmap)))
            if (op.kind == gdi::DrawKind::Text)
                drawn.emplace_back(op.text, op.rect);
        return drawn;
    }

    HFONT m_font = nullptr;
    HBITMAP m_bitmap = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    HGDIOBJ m_previousFont = nullptr;
};

bool same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(DrawTextTest, WordBreakFillsEachLineWithTheWordsThatFit)
{
    RECT box{10, 20, 10 + 100, 200};
    // 16 characters fit in 100 pixels.
    EXPECT_EQ(DrawTextW(m_dc, L"Minimum hole to edge distance ratio", -1, &box, DT_WORDBREAK), 39);
    // "Minimum hole to" takes 15 characters and " edge" would make 20, so the line breaks there
    // and drops the space. Three lines of 13 give the returned 39, and the second starts at 20 +
    // 13 = 33.
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].first, L"Minimum hole to");
    EXPECT_EQ(drawn[1].first, L"edge distance");
    EXPECT_EQ(drawn[2].first, L"ratio");
    EXPECT_TRUE(same(drawn[1].second, RECT{10, 33, 10 + 13 * 6, 46}));
}

TEST_F(DrawTextTest, CalculatingTheRectangleDrawsNothing)
{
    struct Case
    {
        const wchar_t* text;
        UINT format;
        LONG width;
        RECT expected;
    };
    // Width is both a limit and a result: a single line grows from 20 to 16 * 6 = 96, while
    // wrapped text shrinks from 50 to "one two", 42. A \r\n pair counts as one break, and a word
    // wider than the box stays whole.
    const Case cases[] = {
        {L"Hole depth ratio", DT_SINGLELINE, 20, {0, 0, 96, 13}},
        {L"one two three", DT_WORDBREAK, 50, {0, 0, 42, 26}},
        {L"a\nbb\r\nccc", 0, 5, {0, 0, 18, 39}},
        {L"unbreakableword", DT_WORDBREAK, 30, {0, 0, 90, 13}},
    };
    for (const Case& c : cases)
    {
        RECT box{0, 0, c.width, 0};
        DrawTextW(m_dc, c.text, -1, &box, c.format | DT_CALCRECT);
        EXPECT_TRUE(same(box, c.expected)) << c.text << " " << box.right << "x" << box.bottom;
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(DrawTextTest, PrefixesAlignmentAndEllipsis)
{
    RECT box{0, 0, 120, 30};
    // The prefix marks leave 10 characters, 60 pixels: (120 - 60) / 2 puts the left at 30, and (30
    // - 13) / 2 rounds down to 8.
    DrawTextW(m_dc, L"&Run && stop", -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    RECT narrow{0, 100, 40, 113};
    // 40 pixels hold 6 characters; the dots take three, leaving "A l".
    DrawTextW(m_dc, L"A long caption", -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
    RECT right{0, 200, 120, 213};
    // With DT_NOPREFIX the ampersand is drawn and counted, so 5 characters start at 120 - 30 = 90.
    DrawTextW(m_dc, L"&Keep", -1, &right, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX);
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].first, L"Run & stop");
    EXPECT_TRUE(same(drawn[0].second, RECT{30, 8, 90, 21}));
    EXPECT_EQ(drawn[1].first, L"A l...");
    EXPECT_EQ(drawn[2].first, L"&Keep");
    EXPECT_EQ(drawn[2].second.left, 90);
}

TEST_F(DrawTextTest, TextShowsOnlyInsideItsRectangleUnlessAskedNotToClip)
{
    // A rectangle of no width clips the whole text, so no drawing is kept; DT_NOCLIP lets the same
    // shape show all 30 pixels.
    RECT empty{300, 0, 300, 13};
    DrawTextW(m_dc, L"Hidden", -1, &empty, DT_SINGLELINE);
    RECT unclipped{300, 50, 300, 63};
    DrawTextW(m_dc, L"Shown", -1, &unclipped, DT_SINGLELINE | DT_NOCLIP);
    // The rectangle clips that one line only: the context draws on as before.
    RECT next{0, 100, 120, 113};
    DrawTextW(m_dc, L"Next", -1, &next, DT_SINGLELINE);
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].first, L"Shown");
    EXPECT_TRUE(same(drawn[0].second, RECT{300, 50, 330, 63}));
    EXPECT_EQ(drawn[1].first, L"Next");
}
} // namespace
