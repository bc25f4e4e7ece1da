#include <windows.h>

#include <gdi/Drawing.h>

#include <gtest/gtest.h>

namespace
{
std::vector<gdi::DrawOp> drawingOf(HBITMAP bitmap)
{
    return gdi::surfaceDrawing(reinterpret_cast<std::uintptr_t>(bitmap));
}

using Shown = std::vector<std::pair<std::wstring, LONG>>;

// Each kept drawing's text and top, in the order they are kept.
Shown topsOf(HBITMAP bitmap)
{
    Shown shown;
    for (const gdi::DrawOp& op : drawingOf(bitmap))
        shown.emplace_back(op.text, op.rect.top);
    return shown;
}

// A bitmap selected into a memory context of its own for as long as the test runs.
struct MemoryCanvas
{
    MemoryCanvas()
        : bitmap(CreateCompatibleBitmap(nullptr, 100, 100)), dc(CreateCompatibleDC(nullptr)),
          previous(SelectObject(dc, bitmap))
    {
    }
    ~MemoryCanvas()
    {
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    const HBITMAP bitmap;
    const HDC dc;
    const HGDIOBJ previous;
};

TEST(DeviceContextTest, AnObjectCannotBeDeletedWhileSelectedAndStockObjectsStay)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const HGDIOBJ previous = SelectObject(dc, brush);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(dc, previous), brush);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
    DeleteDC(dc);
}

TEST(DeviceContextTest, AHandleOfADeletedObjectNamesNothingOnceAnotherIsMadeInItsPlace)
{
    const HDC oldDc = CreateCompatibleDC(nullptr);
    const HBITMAP oldBitmap = CreateCompatibleBitmap(nullptr, 8, 8);
    ASSERT_TRUE(DeleteDC(oldDc));
    ASSERT_TRUE(DeleteObject(oldBitmap));
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 16, 16);
    EXPECT_NE(dc, oldDc);
    EXPECT_NE(bitmap, oldBitmap);

    EXPECT_EQ(SelectObject(oldDc, bitmap), nullptr);
    EXPECT_EQ(SelectObject(dc, oldBitmap), nullptr);
    EXPECT_EQ(GetObjectType(oldBitmap), 0u);
    EXPECT_FALSE(DeleteObject(oldBitmap));
    EXPECT_FALSE(DeleteDC(oldDc));
    // Nor does a handle of one kind name an object of the other.
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(dc)));
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(bitmap)));

    const HGDIOBJ previous = SelectObject(dc, bitmap);
    ASSERT_NE(previous, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof info, &info),
              static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 16);
    SelectObject(dc, previous);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(DeviceContextTest, ABitmapIsSelectedIntoOneMemoryContextAtATime)
{
    const HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 10, 10);
    const HDC first = CreateCompatibleDC(nullptr);
    const HDC second = CreateCompatibleDC(nullptr);
    const HGDIOBJ original = SelectObject(first, bitmap);
    EXPECT_NE(original, nullptr);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    SelectObject(first, original);
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    DeleteDC(first);
    DeleteDC(second);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(DeviceContextTest, OpaqueDrawingHidesWhatLiesUnderItAndCopiesCarryDrawingAcross)
{
    const MemoryCanvas source;
    const MemoryCanvas dest;

    TextOutW(source.dc, 5, 5, L"old", 3);
    RECT cover{0, 0, 50, 50};
    FillRect(source.dc, &cover, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SetBkMode(source.dc, TRANSPARENT);
    TextOutW(source.dc, 5, 5, L"new", 3);
    ASSERT_EQ(drawingOf(source.bitmap).size(), 2u);
    EXPECT_EQ(drawingOf(source.bitmap)[1].text, L"new");

    BitBlt(dest.dc, 20, 30, 50, 50, source.dc, 0, 0, SRCCOPY);
    const auto copied = drawingOf(dest.bitmap);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].kind, gdi::DrawKind::Fill);
    EXPECT_EQ(copied[0].rect.left, 20);
    EXPECT_EQ(copied[1].rect.top, 35);
}

// A copy carries every line that lies in the area: one drawn right to left from inside
// it to past its left edge, and one along its top edge.
TEST(DeviceContextTest, CopiesCarryLinesWhicheverWayTheyWereDrawn)
{
    const MemoryCanvas source;
    const MemoryCanvas dest;

    MoveToEx(source.dc, 40, 20, nullptr);
    LineTo(source.dc, -10, 20);
    MoveToEx(source.dc, 10, 0, nullptr);
    LineTo(source.dc, 40, 0);
    ASSERT_EQ(drawingOf(source.bitmap).size(), 2u);

    BitBlt(dest.dc, 5, 5, 50, 50, source.dc, 0, 0, SRCCOPY);
    const auto copied = drawingOf(dest.bitmap);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].kind, gdi::DrawKind::Line);
    EXPECT_EQ(copied[0].rect.left, 45);
    EXPECT_EQ(copied[0].rect.right, -5);
    EXPECT_EQ(copied[0].rect.top, 25);
    EXPECT_EQ(copied[1].kind, gdi::DrawKind::Line);
    EXPECT_EQ(copied[1].rect.top, 5);
}

// A drawing that its clip cut is hidden once its shown part is covered, however far its
// own rectangle reaches: a window repainted again and again keeps a bounded drawing.
TEST(DeviceContextTest, ACutDrawingIsHiddenByWhatCoversItsShownPart)
{
    struct Case
    {
        int textTop;
        RECT cover;
        bool kept;
    };
    const Case cases[] = {
        {5, {0, 0, 60, 60}, false},  // wholly inside the cover
        {50, {0, 0, 60, 60}, false}, // the part past the clip is not shown
        {50, {0, 0, 60, 55}, true},  // a shown part stays uncovered
    };
    for (const Case& c : cases)
    {
        const HBITMAP canvas = CreateCompatibleBitmap(nullptr, 100, 100);
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = SelectObject(dc, canvas);
        IntersectClipRect(dc, 0, 0, 60, 60);
        TextOutW(dc, 5, c.textTop, L"text", 4);
        FillRect(dc, &c.cover, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        EXPECT_EQ(drawingOf(canvas).size(), c.kept ? 2u : 1u) << c.textTop;
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(canvas);
    }
}

TEST(DeviceContextTest, RepeatedCopiesOfAPartOfABitmapKeepTheTargetsDrawingBounded)
{
    const HBITMAP target = CreateCompatibleBitmap(nullptr, 100, 100);
    const HDC dest = CreateCompatibleDC(nullptr);
    const HGDIOBJ destBitmap = SelectObject(dest, target);
    std::size_t first = 0;
    for (int paint = 0; paint < 4; ++paint)
    {
        // As a control paints off-screen: a background and a row that the copy cuts.
        const HBITMAP canvas = CreateCompatibleBitmap(nullptr, 100, 100);
        const HDC source = CreateCompatibleDC(nullptr);
        const HGDIOBJ sourceBitmap = SelectObject(source, canvas);
        RECT all{0, 0, 100, 100};
        FillRect(source, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        TextOutW(source, 5, 45, L"row", 3);
        BitBlt(dest, 0, 0, 100, 50, source, 0, 0, SRCCOPY);
        SelectObject(source, sourceBitmap);
        DeleteDC(source);
        ASSERT_TRUE(DeleteObject(canvas));
        EXPECT_TRUE(drawingOf(canvas).empty()) << "a deleted bitmap's drawing goes with it";
        if (paint == 0)
            first = drawingOf(target).size();
        EXPECT_EQ(drawingOf(target).size(), first) << paint;
    }
    SelectObject(dest, destBitmap);
    DeleteDC(dest);
    DeleteObject(target);
}

// Each surface keeps its own place and text for what a copy shows, also when a bitmap is
// copied onto itself, and a copy outlives its source.
TEST(DeviceContextTest, ACopyKeepsItsOwnPlaceWhenItsSourceMovesOrGoes)
{
    const HBITMAP canvas = CreateCompatibleBitmap(nullptr, 100, 100);
    const HBITMAP target = CreateCompatibleBitmap(nullptr, 100, 100);
    const HDC source = CreateCompatibleDC(nullptr);
    const HDC dest = CreateCompatibleDC(nullptr);
    const HGDIOBJ sourceBitmap = SelectObject(source, canvas);
    const HGDIOBJ destBitmap = SelectObject(dest, target);

    TextOutW(source, 5, 10, L"a row", 5);
    BitBlt(dest, 0, 40, 100, 30, source, 0, 0, SRCCOPY);
    gdi::scrollSurface(reinterpret_cast<std::uintptr_t>(canvas), RECT{0, 0, 100, 100}, 0, -5);
    EXPECT_EQ(topsOf(canvas), (Shown{{L"a row", 5}}));
    EXPECT_EQ(topsOf(target), (Shown{{L"a row", 50}}));

    BitBlt(source, 0, 60, 100, 30, source, 0, 0, SRCCOPY);
    EXPECT_EQ(topsOf(canvas), (Shown{{L"a row", 5}, {L"a row", 65}}));

    SelectObject(source, sourceBitmap);
    DeleteDC(source);
    ASSERT_TRUE(DeleteObject(canvas));
    EXPECT_EQ(topsOf(target), (Shown{{L"a row", 50}}));

    SelectObject(dest, destBitmap);
    DeleteDC(dest);
    DeleteObject(target);
}

// A surface painted over many times keeps the texts of what still shows, whatever it
// has dropped, and a bitmap made after one is deleted starts blank.
TEST(DeviceContextTest, RepaintsKeepTheTextsOfWhatStillShows)
{
    for (int round = 0; round < 2; ++round)
    {
        const HBITMAP canvas = CreateCompatibleBitmap(nullptr, 100, 100);
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = SelectObject(dc, canvas);
        EXPECT_TRUE(drawingOf(canvas).empty()) << round;
        TextOutW(dc, 5, 80, L"kept below", 10);
        RECT top{0, 0, 100, 50};
        for (int paint = 0; paint < 300; ++paint)
        {
            FillRect(dc, &top, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            const std::wstring row = L"row " + std::to_wstring(paint);
            TextOutW(dc, 5, 10, row.c_str(), static_cast<int>(row.size()));
        }
        std::vector<std::wstring> texts;
        for (const gdi::DrawOp& op : drawingOf(canvas))
            texts.push_back(op.text);
        EXPECT_EQ(texts, (std::vector<std::wstring>{L"kept below", L"", L"row 299"})) << round;
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(canvas);
    }
}

// What a scroll moves out of its area is gone; what stays moves; what lies outside the
// area stays where it is, in the order it was drawn.
TEST(DeviceContextTest, AScrollMovesWhatItsAreaShowsAndDropsWhatLeavesIt)
{
    const HBITMAP canvas = CreateCompatibleBitmap(nullptr, 100, 100);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, canvas);
    TextOutW(dc, 5, 2, L"leaves", 6);
    TextOutW(dc, 5, 40, L"moves", 5);
    TextOutW(dc, 5, 80, L"outside", 7);
    gdi::scrollSurface(reinterpret_cast<std::uintptr_t>(canvas), RECT{0, 0, 100, 60}, 0, -30);
    std::vector<std::pair<std::wstring, LONG>> shown;
    for (const gdi::DrawOp& op : drawingOf(canvas))
        shown.emplace_back(op.text, op.rect.top);
    EXPECT_EQ(shown,
              (std::vector<std::pair<std::wstring, LONG>>{{L"moves", 10}, {L"outside", 80}}));
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(canvas);
}

// Scrolls one after another, with drawing between them and an area too narrow for what is
// drawn, leave everything where one scroll at a time would.
TEST(DeviceContextTest, ScrollsInTurnKeepWhatIsDrawnBetweenThemInPlace)
{
    const HBITMAP canvas = CreateCompatibleBitmap(nullptr, 100, 100);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, canvas);
    const auto surface = reinterpret_cast<std::uintptr_t>(canvas);

    TextOutW(dc, 5, 0, L"a", 1);
    TextOutW(dc, 5, 20, L"b", 1);
    TextOutW(dc, 5, 40, L"c", 1);
    TextOutW(dc, 5, 80, L"below", 5);
    gdi::scrollSurface(surface, RECT{0, 0, 100, 60}, 0, -20);
    EXPECT_EQ(topsOf(canvas), (Shown{{L"b", 0}, {L"c", 20}, {L"below", 80}}));

    const RECT band{0, 40, 100, 60};
    FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOutW(dc, 5, 40, L"d", 1);
    const RECT covered{0, 20, 100, 40};
    FillRect(dc, &covered, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(topsOf(canvas), (Shown{{L"b", 0}, {L"below", 80}, {L"", 40}, {L"d", 40}, {L"", 20}}));

    gdi::scrollSurface(surface, RECT{0, 0, 8, 60}, 0, -20);
    EXPECT_EQ(topsOf(canvas), (Shown{{L"below", 80}, {L"", 20}, {L"d", 20}, {L"", 0}}));

    gdi::scrollSurface(surface, RECT{0, 0, 100, 100}, 0, 30);
    EXPECT_EQ(topsOf(canvas), (Shown{{L"", 50}, {L"d", 50}, {L"", 30}}));
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(canvas);
}
} // namespace
