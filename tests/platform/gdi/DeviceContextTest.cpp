#include <windows.h>

#include <gdi/Drawing.h>

#include <gtest/gtest.h>

namespace
{
std::vector<gdi::DrawOp> drawingOf(HBITMAP bitmap)
{
    return gdi::surfaceDrawing(reinterpret_cast<std::uintptr_t>(bitmap));
}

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
    const HBITMAP canvas = CreateCompatibleBitmap(nullptr, 100, 100);
    const HBITMAP target = CreateCompatibleBitmap(nullptr, 100, 100);
    const HDC source = CreateCompatibleDC(nullptr);
    const HDC dest = CreateCompatibleDC(nullptr);
    const HGDIOBJ sourceBitmap = SelectObject(source, canvas);
    const HGDIOBJ destBitmap = SelectObject(dest, target);

    TextOutW(source, 5, 5, L"old", 3);
    RECT cover{0, 0, 50, 50};
    FillRect(source, &cover, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SetBkMode(source, TRANSPARENT);
    TextOutW(source, 5, 5, L"new", 3);
    ASSERT_EQ(drawingOf(canvas).size(), 2u);
    EXPECT_EQ(drawingOf(canvas)[1].text, L"new");

    BitBlt(dest, 20, 30, 50, 50, source, 0, 0, SRCCOPY);
    const auto copied = drawingOf(target);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].kind, gdi::DrawKind::Fill);
    EXPECT_EQ(copied[0].rect.left, 20);
    EXPECT_EQ(copied[1].rect.top, 35);

    SelectObject(source, sourceBitmap);
    SelectObject(dest, destBitmap);
    DeleteDC(source);
    DeleteDC(dest);
    DeleteObject(canvas);
    DeleteObject(target);
}
} // namespace
