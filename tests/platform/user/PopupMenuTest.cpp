#include "MessageLog.h"
#include "TestResources.h"

#include <HeadlessTest.h>

#include <gmock/gmock.h>

namespace
{
using namespace qelvane::test;

class PopupMenuTest : public HeadlessTest
{
protected:
    void SetUp() override
    {
        owner = log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 400, 300});
        menu = LoadMenuW(testResources(), MAKEINTRESOURCEW(kMenu));
        ASSERT_NE(menu, nullptr);
        popup = GetSubMenu(menu, 0);
    }
    void TearDown() override
    {
        DestroyMenu(menu);
        HeadlessTest::TearDown();
    }

    std::vector<WORD> commands() const
    {
        std::vector<WORD> ids;
        for (const LoggedMessage& m : log.all())
            if (m.message == WM_COMMAND)
                ids.push_back(LOWORD(m.wParam));
        return ids;
    }

    MessageLog log;
    HWND owner = nullptr;
    HMENU menu = nullptr;
    HMENU popup = nullptr;
};

TEST_F(PopupMenuTest, TheChosenCommandReachesTheOwnerAfterTheMenuCloses)
{
    driver.answerNextPopupMenu(kZoom);
    EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, 10, 20, 0, owner, nullptr));
    EXPECT_TRUE(commands().empty()) << "the command is posted";
    driver.pump();
    EXPECT_THAT(commands(), testing::ElementsAre(kZoom));

    ASSERT_EQ(driver.popupMenus().size(), 1u);
    const auto& shown = driver.popupMenus()[0];
    EXPECT_EQ(shown.point.x, 10);
    EXPECT_EQ(shown.point.y, 20);
    ASSERT_EQ(shown.items.size(), 3u);
    EXPECT_EQ(shown.items[0].text, L"&Zoom");
    EXPECT_FALSE(shown.items[0].grayed);
    EXPECT_TRUE(shown.items[1].separator);
    EXPECT_TRUE(shown.items[2].grayed);
}

TEST_F(PopupMenuTest, AGreyedCommandCannotBeChosenUntilItIsEnabled)
{
    driver.answerNextPopupMenu(kOther);
    TrackPopupMenu(popup, TPM_LEFTALIGN, 0, 0, 0, owner, nullptr);
    driver.pump();
    EXPECT_TRUE(commands().empty());

    EnableMenuItem(popup, kOther, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_EQ(GetMenuState(popup, kOther, MF_BYCOMMAND) & MF_GRAYED, 0u);
    driver.answerNextPopupMenu(kOther);
    TrackPopupMenu(popup, TPM_LEFTALIGN, 0, 0, 0, owner, nullptr);
    driver.pump();
    EXPECT_THAT(commands(), testing::ElementsAre(kOther));
}

TEST_F(PopupMenuTest, ReturningTheCommandSendsNothingAndDismissingChoosesNothing)
{
    driver.answerNextPopupMenu(kZoom);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), kZoom);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
    driver.pump();
    EXPECT_TRUE(commands().empty());
}

TEST_F(PopupMenuTest, DestroyingAMenuDestroysItsPopups)
{
    DestroyMenu(menu);
    EXPECT_FALSE(IsMenu(popup));
    menu = nullptr;
}
} // namespace
