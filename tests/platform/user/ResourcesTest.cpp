/*
 * Loads dialogs, bitmaps, icons, cursors and menus from a test resource module and checks their
 * sizes, identity, ownership and error codes. Dialogs are created modeless and without a dialog
 * procedure, so what is measured comes from the template and the controls alone.
 */
#include "TestResources.h"

#include <HeadlessTest.h>

namespace
{
using namespace qelvane::test;

class ResourcesTest : public HeadlessTest
{
protected:
    static RECT rectIn(HWND window, HWND parent)
    {
        RECT rect;
        GetWindowRect(window, &rect);
        // A null source window means screen coordinates; the rectangle is passed as its two corner
        // points.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
};

// The dialog's font is 8 points: 11 pixels high, so 13 with its leading and 6 wide;
// a dialog unit is then 6/4 pixel across and 13/8 pixel down, rounded to the nearest.
TEST_F(ResourcesTest, ADialogTemplateIsLaidOutInDialogUnitsOfItsFont)
{
    const HWND dialog =
        CreateDialogParamW(testResources(), MAKEINTRESOURCEW(kDialog), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    RECT client;
    GetClientRect(dialog, &client);
    // 160 units across give 160 * 6/4 = 240 pixels; 90 units down give 90 * 13/8 = 146.25, rounded
    // to 146.
    EXPECT_EQ(client.right, 240);
    EXPECT_EQ(client.bottom, 146);
    const RECT edit = rectIn(GetDlgItem(dialog, kEdit), dialog);
    EXPECT_EQ(edit.left, 72);
    EXPECT_EQ(edit.top, 7);
    EXPECT_EQ(edit.right - edit.left, 90);
    EXPECT_EQ(edit.bottom - edit.top, 20);
    // Here each edge is converted by itself: 48 * 6/4 = 72 and 16 * 13/8 = 26. The edit control
    // above ends at 7 + 20 = 27, because its position and its height are rounded separately.
    RECT units{48, 4, 108, 16};
    MapDialogRect(dialog, &units);
    EXPECT_EQ(units.left, 72);
    EXPECT_EQ(units.bottom, 26);
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(7, 16)) << "the system font";
}

TEST_F(ResourcesTest, APictureControlShowsItsBitmapAtTheBitmapsSize)
{
    const HWND dialog =
        CreateDialogParamW(testResources(), MAKEINTRESOURCEW(kDialog), nullptr, nullptr, 0);
    const HWND picture = GetDlgItem(dialog, kPicture);
    const auto bitmap =
        reinterpret_cast<HANDLE>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    EXPECT_EQ(user::headless::imageName(bitmap), L"bitmap 400");
    RECT rect;
    GetClientRect(picture, &rect);
    EXPECT_EQ(rect.right, 4);
    EXPECT_EQ(rect.bottom, 2);
}

TEST_F(ResourcesTest, IconsAndCursorsAreSharedAndCopiesAreNot)
{
    const HICON icon = LoadIconW(testResources(), MAKEINTRESOURCEW(kIcon));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconW(testResources(), MAKEINTRESOURCEW(kIcon)), icon);
    const HICON copy = CopyIcon(icon);
    EXPECT_NE(copy, icon);
    EXPECT_EQ(user::headless::imageName(copy), L"icon 500");
    EXPECT_TRUE(DestroyIcon(copy));
    // The copy is a separate object that the first call really destroyed, so a second call has
    // nothing to destroy.
    EXPECT_FALSE(DestroyIcon(copy));
    EXPECT_TRUE(DestroyIcon(icon)) << "destroying a shared icon does nothing";
    EXPECT_EQ(user::headless::imageName(icon), L"icon 500");

    const HCURSOR cursor = LoadCursorW(testResources(), MAKEINTRESOURCEW(kCursor));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 3u);
    EXPECT_EQ(info.yHotspot, 4u);
    DeleteObject(info.hbmColor);
}

TEST_F(ResourcesTest, MissingResourcesSayWhatIsMissing)
{
    struct Case
    {
        HMODULE module;
        DWORD error;
    };
    // The test module has bitmaps and menus but none numbered 4321, so the name is missing. The
    // test program itself has no resources of these types, so the type is reported instead.
    const Case cases[] = {{testResources(), ERROR_RESOURCE_NAME_NOT_FOUND},
                          {GetModuleHandleW(nullptr), ERROR_RESOURCE_TYPE_NOT_FOUND}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(LoadBitmapW(c.module, MAKEINTRESOURCEW(4321)), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(LoadMenuW(c.module, MAKEINTRESOURCEW(4321)), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
}
} // namespace
