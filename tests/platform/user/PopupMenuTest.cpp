/*
 * Shows a popup menu loaded from a resource and checks which command comes out of it and by which
 * way. The driver is told beforehand what to choose, because TrackPopupMenu returns only once the
 * menu is closed. The choice is either posted to the owner, so that a pump must follow before it
 * is in the log, or returned directly under TPM_RETURNCMD.
 */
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
        m_owner = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 400, 300});
        m_menu = LoadMenuW(testResources(), MAKEINTRESOURCEW(kMenu));
        ASSERT_NE(m_menu, nullptr);
        m_popup = GetSubMenu(m_menu, 0);
    }
    void TearDown() override
    {
        // The menu belongs to no window, so the fixture has to destroy it; its popup goes with it.
        DestroyMenu(m_menu);
        HeadlessTest::TearDown();
    }

    // Collects the command ids in the order the log holds them.
    std::vector<WORD> commands() const
    {
        std::vector<WORD> ids;
        for (const LoggedMessage& m : m_log.all())
            if (m.message == WM_COMMAND)
                ids.push_back(LOWORD(m.wParam));
        return ids;
    }

    MessageLog m_log;
    HWND m_owner = nullptr;
    HMENU m_menu = nullptr;
    HMENU m_popup = nullptr;
};

TEST_F(PopupMenuTest, TheChosenCommandReachesTheOwnerAfterTheMenuCloses)
{
    m_driver.answerNextPopupMenu(kZoom);
    EXPECT_TRUE(
        TrackPopupMenu(m_popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, 10, 20, 0, m_owner, nullptr));
    EXPECT_TRUE(commands().empty()) << "the command is posted";
    m_driver.pump();
    EXPECT_THAT(commands(), testing::ElementsAre(kZoom));

    ASSERT_EQ(m_driver.popupMenus().size(), 1u);
    const auto& shown = m_driver.popupMenus()[0];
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
    // This item is greyed in the template, so the prepared choice must yield no command.
    m_driver.answerNextPopupMenu(kOther);
    TrackPopupMenu(m_popup, TPM_LEFTALIGN, 0, 0, 0, m_owner, nullptr);
    m_driver.pump();
    EXPECT_TRUE(commands().empty());

    EnableMenuItem(m_popup, kOther, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_EQ(GetMenuState(m_popup, kOther, MF_BYCOMMAND) & MF_GRAYED, 0u);
    m_driver.answerNextPopupMenu(kOther);
    TrackPopupMenu(m_popup, TPM_LEFTALIGN, 0, 0, 0, m_owner, nullptr);
    m_driver.pump();
    EXPECT_THAT(commands(), testing::ElementsAre(kOther));
}

TEST_F(PopupMenuTest, ReturningTheCommandSendsNothingAndDismissingChoosesNothing)
{
    m_driver.answerNextPopupMenu(kZoom);
    EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD, 0, 0, 0, m_owner, nullptr), kZoom);
    // The prepared answer served the call before. With none left the menu is dismissed, which
    // returns 0.
    EXPECT_EQ(TrackPopupMenu(m_popup, TPM_RETURNCMD, 0, 0, 0, m_owner, nullptr), 0);
    m_driver.pump();
    EXPECT_TRUE(commands().empty());
}

TEST_F(PopupMenuTest, DestroyingAMenuDestroysItsPopups)
{
    DestroyMenu(m_menu);
    EXPECT_FALSE(IsMenu(m_popup));
    // Keeps TearDown from being handed the handle that was just destroyed.
    m_menu = nullptr;
}
} // namespace
