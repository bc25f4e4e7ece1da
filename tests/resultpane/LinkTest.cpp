// The pane's links as a person meets them: their colours as the window system drew
// them before, over and after a click, the hand cursor, and what a click fires and
// opens.
#include "PaneDialogTest.h"

#include <user/Headless.h>
#include <win32/shellopens.h>

#include <algorithm>

namespace
{
using namespace qelvane::test;

constexpr wchar_t kAddress[] = L"https://qelvane.example/";

class LinkTest : public PaneDialogTest
{
protected:
    void SetUp() override
    {
        PaneDialogTest::SetUp();
        win32::observe::clearShellOpens();
    }

    // The colour of the link's text as last drawn; the text is underlined.
    COLORREF drawnColour(int id)
    {
        m_driver.pump();
        const auto drawn = m_driver.drawing(item(id));
        const auto text =
            std::find_if(drawn.rbegin(), drawn.rend(),
                         [](const gdi::DrawOp& op) { return op.kind == gdi::DrawKind::Text; });
        EXPECT_NE(text, drawn.rend()) << id;
        if (text == drawn.rend())
            return 0xFFFFFFFF;
        EXPECT_TRUE(text->underline) << id;
        return text->color;
    }

    void moveOnto(int id) { m_driver.moveMouse(item(id), POINT{2, 2}); }
    void moveAway() { m_driver.moveMouse(m_dialog->GetSafeHwnd(), POINT{240, 300}); }
};

// Link 7062 has the dialog's colours; 7061 keeps those it was made with. Once
// clicked a link keeps its visited colour, also under the mouse.
TEST_F(LinkTest, EachLinkIsDrawnInTheColourOfItsState)
{
    const struct
    {
        int id;
        COLORREF unvisited;
        COLORREF hover;
        COLORREF visited;
    } links[] = {{7062, 0x0000FF, 0xFF0000, 0x960A64}, {7061, 0xFF0000, 0x0000FF, 0x8F2205}};
    for (const auto& link : links)
    {
        EXPECT_EQ(drawnColour(link.id), link.unvisited) << link.id;
        moveOnto(link.id);
        EXPECT_EQ(drawnColour(link.id), link.hover) << link.id;
        moveAway();
        EXPECT_EQ(drawnColour(link.id), link.unvisited) << link.id;
        m_driver.click(item(link.id), POINT{2, 2});
        EXPECT_EQ(drawnColour(link.id), link.visited) << link.id;
        moveAway();
        moveOnto(link.id);
        EXPECT_EQ(drawnColour(link.id), link.visited) << link.id;
        moveAway();
    }
}

TEST_F(LinkTest, TheLinksDrawOnThePanesBackground)
{
    const auto drawn = m_driver.drawing(item(7062));
    EXPECT_TRUE(std::none_of(drawn.begin(), drawn.end(),
                             [](const gdi::DrawOp& op)
                             { return op.kind == gdi::DrawKind::Fill && op.opaque; }));
}

// Without the system's help program the link shows the pane's own cursor.
TEST_F(LinkTest, OverALinkTheCursorIsTheLinkCursor)
{
    moveOnto(7062);
    EXPECT_EQ(user::headless::imageName(GetCursor()), L"cursor 7136");
    moveAway();
    m_driver.moveMouse(item(218));
    EXPECT_NE(user::headless::imageName(GetCursor()), L"cursor 7136");
}

// A logo link both tells the control and opens the maker's address, minimised.
TEST_F(LinkTest, AClickOnALogoLinkFiresTheEventAndOpensTheAddress)
{
    for (const int id : {7062, 7061})
    {
        m_owner.m_events.clear();
        m_driver.click(item(id), POINT{2, 2});
        EXPECT_EQ(m_owner.events(), std::vector<std::string>{"OnClickedLinkLogo"}) << id;
        const auto opens = win32::observe::takeShellOpens();
        ASSERT_EQ(opens.size(), 1u) << id;
        EXPECT_EQ(opens[0].owner, nullptr);
        EXPECT_EQ(opens[0].verb, L"open");
        EXPECT_EQ(opens[0].file, kAddress);
        EXPECT_EQ(opens[0].parameters, L"");
        EXPECT_EQ(opens[0].directory, L"");
        EXPECT_EQ(opens[0].show, SW_SHOWMINIMIZED);
    }
}

// The dialog colours the standards link itself, over the state colours of the link.
TEST_F(LinkTest, TheStandardsLinkIsBlueOnTheLinkColourInEveryState)
{
    const auto background = [this]
    {
        m_driver.pump();
        const auto drawn = m_driver.drawing(item(7150));
        const auto fill =
            std::find_if(drawn.begin(), drawn.end(),
                         [](const gdi::DrawOp& op) { return op.kind == gdi::DrawKind::Fill; });
        return fill == drawn.end() ? COLORREF{0xFFFFFFFF} : fill->color;
    };
    EXPECT_EQ(drawnColour(7150), 0xFF0000u);
    EXPECT_EQ(background(), 0x5AF0FFu);
    moveOnto(7150);
    EXPECT_EQ(drawnColour(7150), 0xFF0000u);
    m_driver.click(item(7150), POINT{2, 2});
    moveAway();
    EXPECT_EQ(drawnColour(7150), 0xFF0000u);
    EXPECT_EQ(background(), 0x5AF0FFu);
}

TEST_F(LinkTest, AClickOnTheStandardsLinkAsksForTheCheckerAndOpensNothing)
{
    m_driver.click(item(7150), POINT{2, 2});
    EXPECT_EQ(m_owner.events(), std::vector<std::string>{"OnOpenStelvik"});
    EXPECT_TRUE(win32::observe::takeShellOpens().empty());
}

// A pane dialog without a control: the logo link still opens its address, the
// standards link opens nothing.
class LinkWithoutControlTest : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        DestroyWindow(m_dialog->GetSafeHwnd());
        m_dialog = std::make_unique<CQELResultDialog>(nullptr);
        ASSERT_TRUE(m_dialog->Create(CQELResultDialog::kTemplateId, CWnd::FromHandle(m_host)));
        m_dialog->ShowWindow(SW_SHOW);
        m_driver.pump();
    }
};

TEST_F(LinkWithoutControlTest, LogoLinksStillOpenAndTheStandardsLinkOpensNothing)
{
    m_driver.click(item(7150), POINT{2, 2});
    EXPECT_TRUE(win32::observe::takeShellOpens().empty());

    m_driver.click(item(7061), POINT{2, 2});
    const auto opens = win32::observe::takeShellOpens();
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].file, kAddress);
}
} // namespace
