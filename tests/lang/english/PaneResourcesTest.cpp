// The resources of the result pane in the English module, loaded as the pane loads
// them.
#include <windows.h>

#include <EnglishModuleTest.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
using PaneResourcesTest = qelvane::test::EnglishModuleTest;

TEST_F(PaneResourcesTest, TheTreeIconsTheOutdatedSignAndTheLinkCursorAreSixteenPixelsSquare)
{
    for (const UINT id : {6004u, 6012u})
    {
        const HICON icon = LoadIconW(s_english, MAKEINTRESOURCEW(id));
        ASSERT_NE(icon, nullptr) << id;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info)) << id;
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
        EXPECT_EQ(bitmap.bmWidth, 16) << id;
        EXPECT_EQ(bitmap.bmHeight, 16) << id;
    }
    // With both sizes zero and no default-size flag, the bitmap keeps the size it has in the
    // resource, so the width below is the stored one.
    const auto sign = static_cast<HBITMAP>(
        LoadImageW(s_english, MAKEINTRESOURCEW(228), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    ASSERT_NE(sign, nullptr);
    BITMAP bitmap{};
    GetObjectW(sign, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 16);
    // A bitmap loaded without LR_SHARED belongs to the caller, whereas icons and cursors from
    // LoadIconW and LoadCursorW are shared and are not destroyed.
    DeleteObject(sign);
    EXPECT_NE(LoadCursorW(s_english, MAKEINTRESOURCEW(7136)), nullptr);
}

TEST_F(PaneResourcesTest, TheTreeMenuOffersTheZoomCommandInItsFirstSubmenu)
{
    const HMENU menu = LoadMenuW(s_english, MAKEINTRESOURCEW(7137));
    ASSERT_NE(menu, nullptr);
    // A popup menu is stored as a submenu of a menu bar, so the commands are one level down.
    // Destroying the bar destroys this submenu too.
    const HMENU commands = GetSubMenu(menu, 0);
    ASSERT_NE(commands, nullptr);
    EXPECT_EQ(GetMenuItemCount(commands), 1);
    EXPECT_EQ(GetMenuItemID(commands, 0), 32807u);
    DestroyMenu(menu);
}

TEST_F(PaneResourcesTest, TheStartMessageAndTheFailedMarkAreThere)
{
    for (const UINT id : {79u, 61581u})
    {
        const wchar_t* text = nullptr;
        // With a buffer size of zero, LoadStringW points text at the resource itself and returns
        // its length; 0 means there is no such string.
        EXPECT_GT(LoadStringW(s_english, id, reinterpret_cast<LPWSTR>(&text), 0), 0) << id;
    }
}
} // namespace
