// What the template gives the pane's input handling: the process radio buttons form
// one group, the spin buttons tell the dialog of every press, and Tab walks the
// controls a view shows in a sensible order.
#include "PaneDialogTest.h"

#include <algorithm>

namespace
{
using namespace qelvane::test;

// What reaches the dialog from its controls, in order.
struct Heard
{
    UINT message;
    int id;
    int detail; // BN_CLICKED; UDN_DELTAPOS: the step; WM_VSCROLL: the scroll code
    bool operator==(const Heard&) const = default;
};

std::vector<Heard>* s_heard = nullptr;
WNDPROC s_dialogProcedure = nullptr;

LRESULT CALLBACK listening(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        s_heard->push_back({message, LOWORD(wParam), BN_CLICKED});
    else if (message == WM_NOTIFY)
    {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (change->hdr.code == UDN_DELTAPOS)
            s_heard->push_back({message, static_cast<int>(change->hdr.idFrom), change->iDelta});
    }
    else if (message == WM_VSCROLL)
        s_heard->push_back({message, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam)});
    return CallWindowProcW(s_dialogProcedure, window, message, wParam, lParam);
}

class PaneInputTest : public PaneDialogTest
{
protected:
    void SetUp() override
    {
        PaneDialogTest::SetUp();
        s_heard = &m_heard;
        s_dialogProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            m_dialog->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listening)));
        m_dialog->ShowView(PaneViewSettings);
        m_driver.pump();
    }

    void TearDown() override
    {
        SetWindowLongPtrW(m_dialog->GetSafeHwnd(), GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(s_dialogProcedure));
        s_heard = nullptr;
        PaneDialogTest::TearDown();
    }

    std::vector<Heard> m_heard;
};

TEST_F(PaneInputTest, ClickingAProcessChecksItAloneAndTellsTheDialog)
{
    m_driver.click(item(7097));
    for (const auto& [id, checked] :
         {std::pair{7067, false}, {7068, false}, {7097, true}, {7151, false}})
        EXPECT_EQ(IsDlgButtonChecked(m_dialog->GetSafeHwnd(), id) == BST_CHECKED, checked) << id;
    EXPECT_EQ(m_heard, (std::vector<Heard>{{WM_COMMAND, 7097, BN_CLICKED}}));

    m_dialog->ShowView(PaneViewSettings);
    EXPECT_TRUE(IsWindowVisible(item(7111)));
    EXPECT_FALSE(IsWindowVisible(item(7072)));
}

TEST_F(PaneInputTest, ASpinPressTellsTheDialogItsDirectionThenScrolls)
{
    m_driver.click(item(7073), POINT{7, 3});
    m_driver.click(item(7089), POINT{7, 17});
    EXPECT_EQ(m_heard, (std::vector<Heard>{{WM_NOTIFY, 7073, 1},
                                           {WM_VSCROLL, 7073, SB_THUMBPOSITION},
                                           {WM_VSCROLL, 7073, SB_ENDSCROLL},
                                           {WM_NOTIFY, 7089, -1},
                                           {WM_VSCROLL, 7089, SB_THUMBPOSITION},
                                           {WM_VSCROLL, 7089, SB_ENDSCROLL}}));
}

// In the settings view with the machining panel, from the settings button on; the
// disabled Run button and the hidden controls are skipped.
TEST_F(PaneInputTest, TabWalksTheShownControlsInOrder)
{
    SetFocus(item(218));
    std::vector<int> visited;
    for (int i = 0; i < 14; ++i)
    {
        m_driver.press(VK_TAB);
        visited.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(visited, (std::vector<int>{207, 206, 7067, 7072, 7075, 7078, 7081, 7094, 7084, 7087,
                                         7131, 7099, 218, 207}));
}

// The dialog's answers to the user: the events it fires through its control, its
// scrolling in a pane smaller than its content, its colours and its start box.
class PaneEventsTest : public PaneDialogTest
{
protected:
    static constexpr int kHeaderTop = 23;

    void SetUp() override
    {
        PaneDialogTest::SetUp();
        m_dialog->ShowView(PaneViewSettings);
        m_driver.pump();
    }

    void showPanel(int radio)
    {
        chooseProcess(radio);
        m_dialog->ShowView(PaneViewSettings);
        m_driver.pump();
    }

    // Sizes the pane so that its client area is the given size, with whatever
    // scroll bars that needs.
    void sizeClient(int width, int height)
    {
        RECT client{};
        for (int i = 0; i < 3; ++i)
        {
            RECT outer{};
            GetWindowRect(m_dialog->GetSafeHwnd(), &outer);
            GetClientRect(m_dialog->GetSafeHwnd(), &client);
            if (client.right == width && client.bottom == height)
                break;
            resize(outer.right - outer.left + width - client.right,
                   outer.bottom - outer.top + height - client.bottom);
        }
        GetClientRect(m_dialog->GetSafeHwnd(), &client);
        ASSERT_EQ(client.right, width);
        ASSERT_EQ(client.bottom, height);
    }

    int verticalPos() const { return GetScrollPos(m_dialog->GetSafeHwnd(), SB_VERT); }
    int horizontalPos() const { return GetScrollPos(m_dialog->GetSafeHwnd(), SB_HORZ); }
    // How far the content is scrolled, read from where the header stands.
    int contentOffset() const { return kHeaderTop - placeOf(7016).top; }

    void scrollDownBy(int lines)
    {
        for (int i = 0; i < lines; ++i)
            m_driver.clickScrollBar(m_dialog->GetSafeHwnd(), SB_VERT, SB_LINEDOWN);
    }
};

TEST_F(PaneEventsTest, EachButtonFiresItsEvent)
{
    EnableWindow(item(204), TRUE);
    const std::pair<int, const char*> buttons[] = {{204, "OnRun"},   {206, "OnClose"},
                                                   {207, "OnHelp"},  {218, "OnBuildRules"},
                                                   {7131, "OnEdit"}, {7099, "OnReset"}};
    for (const auto& [id, event] : buttons)
    {
        m_owner.m_events.clear();
        m_driver.click(item(id));
        EXPECT_EQ(m_owner.events(), std::vector<std::string>{event}) << id;
    }
}

// The add-in shows the chosen panel in answer to the event; the hole-size line
// then stands under the panel's last row.
TEST_F(PaneEventsTest, AProcessClickFiresItsIdThenPlacesTheLineUnderThePanel)
{
    m_driver.click(item(7097));
    EXPECT_EQ(m_owner.events(), std::vector<std::string>{"OnRadioButtonClick 7097"});
    const RECT lastRow = placeOf(7122);
    EXPECT_EQ(placeOf(7131).left, lastRow.left + 10);
    EXPECT_EQ(placeOf(7131).top, lastRow.top + 50);

    m_owner.m_events.clear();
    m_driver.click(item(7151));
    EXPECT_EQ(m_owner.events(), std::vector<std::string>{"OnRadioButtonClick 7151"});
}

// Leaving a field reports it whether or not its text changed; the dialog itself
// leaves the texts alone.
TEST_F(PaneEventsTest, LeavingAParameterFieldFiresItsId)
{
    const struct
    {
        int radio;
        int edit;
        const wchar_t* typed;
    } cases[] = {{7067, 7072, L"7.5"}, {7097, 7111, L""}, {7151, 7155, L""}, {7151, 7154, L"abc"}};
    for (const auto& c : cases)
    {
        showPanel(c.radio);
        m_driver.click(item(c.edit));
        m_driver.type(c.typed);
        m_owner.m_events.clear();
        m_driver.click(item(218));
        EXPECT_EQ(m_owner.events(), (std::vector<std::string>{
                                        "OnKillFocus " + std::to_string(c.edit), "OnBuildRules"}))
            << c.edit;
    }
    EXPECT_EQ(GetDlgItemTextW(m_dialog->GetSafeHwnd(), 7154, nullptr, 0), 0);
}

TEST_F(PaneEventsTest, LeavingAnotherEditFiresNothing)
{
    SetFocus(item(7016));
    m_driver.click(item(218));
    EXPECT_EQ(m_owner.events(), std::vector<std::string>{"OnBuildRules"});
}

// Every spin reports the edit of its row and the direction of the press; the
// edit's text is the add-in's to step.
TEST_F(PaneEventsTest, EverySpinReportsItsRowsEditAndTheDirection)
{
    const struct
    {
        int radio;
        int spin;
        int edit;
    } rows[] = {{7067, 7073, 7072}, {7067, 7088, 7075}, {7067, 7089, 7078}, {7067, 7090, 7081},
                {7067, 7091, 7084}, {7067, 7092, 7087}, {7067, 7095, 7094}, {7097, 7112, 7111},
                {7097, 7109, 7108}, {7097, 7106, 7105}, {7097, 7115, 7114}, {7097, 7118, 7117},
                {7097, 7125, 7122}, {7151, 7158, 7154}, {7151, 7159, 7155}};
    for (const auto& row : rows)
    {
        showPanel(row.radio);
        SetDlgItemTextW(m_dialog->GetSafeHwnd(), row.edit, L"3");
        m_owner.m_events.clear();
        m_driver.click(item(row.spin), POINT{7, 3});
        m_driver.click(item(row.spin), POINT{7, 17});
        EXPECT_EQ(m_owner.events(), (std::vector<std::string>{
                                        "OnDeltaChange " + std::to_string(row.edit) + " TRUE",
                                        "OnDeltaChange " + std::to_string(row.edit) + " FALSE"}))
            << row.spin;
        wchar_t text[8]{};
        GetDlgItemTextW(m_dialog->GetSafeHwnd(), row.edit, text, 8);
        EXPECT_STREQ(text, L"3") << row.edit;
    }
}

// In a scrolled pane a spin press neither scrolls the content nor moves the bar,
// also a scroll message of a spin that no press announced.
TEST_F(PaneEventsTest, ASpinNeverScrollsTheDialog)
{
    sizeClient(249, 327);
    scrollDownBy(3);
    ASSERT_EQ(verticalPos(), 30);
    m_driver.click(item(7073), POINT{7, 3});
    SendMessageW(m_dialog->GetSafeHwnd(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 120),
                 reinterpret_cast<LPARAM>(item(7092)));
    EXPECT_EQ(verticalPos(), 30);
    EXPECT_EQ(contentOffset(), 30);
    EXPECT_EQ(m_owner.events(), std::vector<std::string>{"OnDeltaChange 7072 TRUE"});
}

// Content 527 pixels high in a client 327 high: R = 200, a line is 10 pixels and a
// page 20; near the end a step stops at R.
TEST_F(PaneEventsTest, TheScrollBarStepsByATwentiethAndATenthOfTheRange)
{
    sizeClient(249, 327);
    const struct
    {
        int downLines; // to reach the start position
        int part;
        int expected;
    } cases[] = {{0, SB_LINEDOWN, 10}, {0, SB_PAGEDOWN, 20},   {0, SB_LINEUP, 0},
                 {0, SB_PAGEUP, 0},    {3, SB_LINEUP, 20},     {3, SB_PAGEUP, 10},
                 {1, SB_PAGEUP, 0},    {20, SB_LINEDOWN, 200}, {20, SB_PAGEDOWN, 200}};
    for (const auto& c : cases)
    {
        m_driver.dragScrollThumb(m_dialog->GetSafeHwnd(), SB_VERT, 0);
        ASSERT_EQ(verticalPos(), 0);
        scrollDownBy(c.downLines);
        m_driver.clickScrollBar(m_dialog->GetSafeHwnd(), SB_VERT, c.part);
        EXPECT_EQ(verticalPos(), c.expected) << c.downLines << " " << c.part;
        EXPECT_EQ(contentOffset(), c.expected) << c.downLines << " " << c.part;
    }
}

TEST_F(PaneEventsTest, NearTheEndALineStepStopsAtTheRange)
{
    sizeClient(249, 327);
    m_driver.dragScrollThumb(m_dialog->GetSafeHwnd(), SB_VERT, 195);
    ASSERT_EQ(verticalPos(), 195);
    m_driver.clickScrollBar(m_dialog->GetSafeHwnd(), SB_VERT, SB_LINEDOWN);
    EXPECT_EQ(verticalPos(), 200);
    EXPECT_EQ(contentOffset(), 200);
}

// R = 40: the quotients 2 and 4 are below 6, so every step is 5 pixels.
TEST_F(PaneEventsTest, AShortRangeStepsByFivePixels)
{
    sizeClient(249, 487);
    for (const int part : {SB_LINEDOWN, SB_PAGEDOWN})
    {
        m_driver.dragScrollThumb(m_dialog->GetSafeHwnd(), SB_VERT, 0);
        m_driver.clickScrollBar(m_dialog->GetSafeHwnd(), SB_VERT, part);
        EXPECT_EQ(verticalPos(), 5) << part;
    }
}

TEST_F(PaneEventsTest, TheHorizontalBarScrollsANarrowPane)
{
    sizeClient(149, 527);
    m_driver.clickScrollBar(m_dialog->GetSafeHwnd(), SB_HORZ, SB_LINEDOWN);
    EXPECT_EQ(horizontalPos(), 5);
    m_driver.clickScrollBar(m_dialog->GetSafeHwnd(), SB_HORZ, SB_PAGEDOWN);
    EXPECT_EQ(horizontalPos(), 15);
    EXPECT_EQ(placeOf(7016).left, 6 - 15);
    m_driver.dragScrollThumb(m_dialog->GetSafeHwnd(), SB_HORZ, 100);
    EXPECT_EQ(horizontalPos(), 100);
    EXPECT_EQ(placeOf(7016).left, 6 - 100);
}

// One wheel message is one step of R/20 whatever its distance, towards the person
// down the content; never past either end.
TEST_F(PaneEventsTest, TheWheelStepsOnceAMessageWithinTheRange)
{
    sizeClient(249, 327);
    SetFocus(item(7072));
    const struct
    {
        int notches;
        int expected;
    } turns[] = {{1, 0}, {-1, 10}, {-3, 20}, {2, 10}, {1, 0}};
    for (const auto& turn : turns)
    {
        m_driver.wheel(turn.notches);
        EXPECT_EQ(verticalPos(), turn.expected) << turn.notches;
        EXPECT_EQ(contentOffset(), turn.expected) << turn.notches;
    }
    m_driver.dragScrollThumb(m_dialog->GetSafeHwnd(), SB_VERT, 195);
    m_driver.wheel(-1);
    EXPECT_EQ(verticalPos(), 200);
    m_driver.wheel(-1);
    EXPECT_EQ(verticalPos(), 200);
}

// Widening by 100 with the content 200 wider than the old client: step 20.
TEST_F(PaneEventsTest, WideningStepsTheHorizontalPositionBack)
{
    sizeClient(49, 527);
    m_driver.dragScrollThumb(m_dialog->GetSafeHwnd(), SB_HORZ, 30);
    const int before = horizontalPos();
    ASSERT_GT(before, 20);
    sizeClient(149, 527);
    EXPECT_EQ(horizontalPos(), before - 20);
    EXPECT_EQ(placeOf(7016).left, 6 - (before - 20));
}

// A pane that grows keeps its content within the new range: the position never
// stays beyond the farthest one the taller pane allows.
TEST_F(PaneEventsTest, GrowingThePaneClampsTheScrollPosition)
{
    sizeClient(249, 327);
    m_driver.dragScrollThumb(m_dialog->GetSafeHwnd(), SB_VERT, 200);
    ASSERT_EQ(verticalPos(), 200);
    sizeClient(249, 427);
    EXPECT_EQ(verticalPos(), 100);
    EXPECT_EQ(contentOffset(), 100);
    sizeClient(249, 600);
    EXPECT_EQ(contentOffset(), 0);
    EXPECT_EQ(GetWindowLongPtrW(m_dialog->GetSafeHwnd(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
}

TEST_F(PaneEventsTest, MovingOverTheDialogRemovesTheTooltip)
{
    m_driver.moveMouse(m_dialog->GetSafeHwnd(), POINT{240, 300});
    const auto events = m_owner.events(true);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "OnRemoveTooltip");
}

// The dialog has no menu of its own and does not pass the request to the host.
TEST_F(PaneEventsTest, ARightClickOnTheDialogShowsNoMenuAndGoesNoFurther)
{
    static int s_hostRequests = 0;
    s_hostRequests = 0;
    SetWindowLongPtrW(m_host, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(
                          +[](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT
                          {
                              if (message == WM_CONTEXTMENU)
                                  ++s_hostRequests;
                              return DefWindowProcW(window, message, wParam, lParam);
                          }));
    m_driver.rightClick(m_dialog->GetSafeHwnd(), POINT{240, 300});
    EXPECT_EQ(s_hostRequests, 0);
    EXPECT_TRUE(m_driver.popupMenus().empty());
}

// The background each control was drawn on, and the colour of its text.
TEST_F(PaneEventsTest, FieldsAreWhiteAndEverythingElseHasThePanesColour)
{
    SetDlgItemTextW(m_dialog->GetSafeHwnd(), 7072, L"5");
    m_driver.pump();
    const struct
    {
        int id;
        COLORREF background;
    } cases[] = {{7072, 0xFFFFFF}, {7070, 0xEBE4E1}, {7067, 0xEBE4E1}, {7016, 0xEBE4E1}};
    for (const auto& c : cases)
    {
        RedrawWindow(item(c.id), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const auto drawn = m_driver.drawing(item(c.id));
        const auto fill =
            std::find_if(drawn.begin(), drawn.end(),
                         [](const gdi::DrawOp& op) { return op.kind == gdi::DrawKind::Fill; });
        ASSERT_NE(fill, drawn.end()) << c.id;
        EXPECT_EQ(fill->color, c.background) << c.id;
        for (const auto& op : drawn)
        {
            if (op.kind == gdi::DrawKind::Text)
            {
                EXPECT_EQ(op.color, 0x000000u) << c.id;
            }
        }
    }
    const auto dialog = m_driver.drawing(m_dialog->GetSafeHwnd());
    ASSERT_FALSE(dialog.empty());
    EXPECT_EQ(dialog.front().color, 0xEBE4E1u);
}

// The start view's box: 200 pixels high at the initial width, a pixel lower for
// every 5 pixels the pane grew wider, never below 100; its text and the
// standards-checker link inside it.
TEST_F(PaneEventsTest, TheStartBoxGetsLowerAsThePaneGetsWider)
{
    m_dialog->ShowView(PaneViewStart);
    const struct
    {
        int wider;
        int height;
    } cases[] = {{0, 200}, {250, 150}, {600, 100}};
    for (const auto& c : cases)
    {
        resize(kInitialWidth + c.wider, 700);
        m_dialog->RedrawWindow();
        const auto drawn = m_driver.drawing(m_dialog->GetSafeHwnd());
        const auto box =
            std::find_if(drawn.begin(), drawn.end(),
                         [](const gdi::DrawOp& op)
                         { return op.kind == gdi::DrawKind::Fill && op.color == 0x5CF1FF; });
        ASSERT_NE(box, drawn.end()) << c.wider;
        EXPECT_EQ(box->rect.top, 39 + 150) << c.wider;
        EXPECT_EQ(box->rect.bottom - box->rect.top, c.height) << c.wider;
        EXPECT_EQ(box->rect.left, 2) << c.wider;
        EXPECT_EQ(box->rect.right, kInitialWidth + c.wider - 20) << c.wider;
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                [&](const gdi::DrawOp& op)
                                {
                                    return op.kind == gdi::DrawKind::Frame &&
                                           op.color == 0x141414 && op.rect.top == box->rect.top;
                                }))
            << c.wider;
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                [](const gdi::DrawOp& op) {
                                    return op.kind == gdi::DrawKind::Text &&
                                           op.fontFace == L"Segoe UI";
                                }))
            << c.wider;
        const RECT link = placeOf(7150);
        EXPECT_EQ(link.bottom, box->rect.bottom - 10) << c.wider;
        EXPECT_EQ(link.left, 12 + (box->rect.right - box->rect.left - 20) / 2 - 75) << c.wider;
        EXPECT_TRUE(IsWindowVisible(item(7150)));
    }

    m_dialog->ShowView(PaneViewResults);
    m_dialog->RedrawWindow();
    const auto drawn = m_driver.drawing(m_dialog->GetSafeHwnd());
    EXPECT_TRUE(std::none_of(drawn.begin(), drawn.end(),
                             [](const gdi::DrawOp& op) { return op.color == 0x5CF1FF; }));
}
} // namespace
