// The result tree as a person uses it: clicks, keys, the context menu and the resting
// mouse on the items the add-in wrote reach the pane's control as events.
#include "PaneDialogTest.h"

#include <CQELTreeCtrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace qelvane::test;

// Command id of the menu's single item; the tests both look for it in the popup and hand it back
// as the user's choice.
constexpr UINT kZoom = 32807;

// Fixture with a small result tree. Its visible rows, from the top, are m_failed, m_rule, m_first,
// m_second, m_passedFinding, m_passed and m_passedRule, while m_hidden lies in the collapsed
// m_passedRule. Tests about the first, last or hidden item rely on exactly this layout, so a new
// item or another expanded branch changes what they prove.
class TreeControlTest : public PaneDialogTest
{
protected:
    void SetUp() override
    {
        PaneDialogTest::SetUp();
        // The host's loop pre-translates for the pane's windows, so tooltips work.
        m_driver.setPreTranslate(
            [](MSG& message) { return CWnd::WalkPreTranslateTree(nullptr, &message) != FALSE; });
        m_dialog->ShowView(PaneViewResults);
        m_tree = item(6002);
        // As the add-in writes a run's results: groups, rules, findings.
        m_failed = insert(TVI_ROOT, L"Failed (3)", 0);
        m_rule = insert(m_failed, L"Hole depth", 0);
        m_first = insert(m_rule, L"Hole 1", 1);
        m_second = insert(m_rule, L"Hole 2", 1);
        // Image 3 sets this finding apart: a right click on it shows no menu, while the findings
        // with image 1 can get one.
        m_passedFinding = insert(m_rule, L"Hole 3", 3);
        m_passed = insert(TVI_ROOT, L"Passed (1)", 0);
        m_passedRule = insert(m_passed, L"Flat bottom", 0);
        m_hidden = insert(m_passedRule, L"Hole 4", 1);
        // Branches are expanded only after their children exist, because a tree view does not
        // expand an item without children. m_passedRule is left out so that m_hidden has no
        // visible row.
        for (HTREEITEM branch : {m_failed, m_rule, m_passed})
            tree().Expand(branch, TVE_EXPAND);
        m_driver.pump();
    }

    // FromHandlePermanent returns only the C++ object already attached to the window and never
    // makes a temporary wrapper, so the cast reaches the pane's own control. It needs the window
    // to be attached to a CQELTreeCtrl.
    CQELTreeCtrl& tree() { return *dynamic_cast<CQELTreeCtrl*>(CWnd::FromHandlePermanent(m_tree)); }

    // The same image serves the selected and the unselected state, so an item's image stays the
    // same when it is marked.
    HTREEITEM insert(HTREEITEM parent, const wchar_t* text, int image)
    {
        return tree().InsertItem(text, image, image, parent);
    }

    // A point in client coordinates, two pixels inside the top left corner of the item's text. The
    // item must be visible: a tree view gives no rectangle for one in a collapsed branch, so
    // m_hidden cannot be clicked this way until m_passedRule is expanded.
    POINT labelOf(HTREEITEM item)
    {
        CRect rect;
        tree().GetItemRect(item, &rect, TRUE);
        return POINT{rect.left + 2, rect.top + 2};
    }

    // Reads the item's own state bit. Several items can carry it at once, whereas caret() gives
    // the one item the tree view itself regards as selected.
    bool marked(HTREEITEM item)
    {
        return (tree().GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
    }

    HTREEITEM caret() { return tree().GetSelectedItem(); }

    // The result is in the tree's order from top to bottom, not in the order of marking, so
    // expected lists must be written in that order too. m_hidden is asked as well, although it has
    // no row.
    std::vector<HTREEITEM> markedItems()
    {
        std::vector<HTREEITEM> items;
        for (HTREEITEM item : {m_failed, m_rule, m_first, m_second, m_passedFinding, m_passed,
                               m_passedRule, m_hidden})
            if (marked(item))
                items.push_back(item);
        return items;
    }

    // Builds the text the owner's log is compared with: the event's name, a space and the item's
    // handle as a decimal number. A null item therefore reads "OnTreeSelectChange 0".
    static std::string event(const char* name, HTREEITEM item)
    {
        return std::string(name) + " " + std::to_string(reinterpret_cast<std::intptr_t>(item));
    }
    static std::string selected(HTREEITEM item) { return event("OnTreeSelectChange", item); }

    void clearEvents() { m_owner.m_events.clear(); }
    // The slots are the three answers to BeforeRMBMenuDisplay, in this order: select the item
    // instead, show the menu, grey the zoom command.
    void answerMenu(BOOL selectInstead, BOOL showMenu, BOOL greyZoom)
    {
        m_owner.m_menuAnswers[0] = selectInstead;
        m_owner.m_menuAnswers[1] = showMenu;
        m_owner.m_menuAnswers[2] = greyZoom;
    }

    HWND m_tree = nullptr;
    HTREEITEM m_failed = nullptr, m_rule = nullptr, m_first = nullptr, m_second = nullptr,
              m_passedFinding = nullptr, m_passed = nullptr, m_passedRule = nullptr,
              m_hidden = nullptr;
};

TEST_F(TreeControlTest, APlainClickMarksTheItemAloneReportsItAndMovesTheCaret)
{
    m_driver.click(m_tree, labelOf(m_first));
    m_driver.click(m_tree, labelOf(m_second));
    EXPECT_EQ(m_owner.events(), (std::vector<std::string>{selected(m_first), selected(m_second)}));
    EXPECT_EQ(markedItems(), std::vector<HTREEITEM>{m_second});
    EXPECT_EQ(caret(), m_second);
    EXPECT_EQ(tree().GetLastHitItem(), m_second);

    // Anywhere on a group's row counts; the default processing still expands and
    // collapses on the button.
    clearEvents();
    CRect row;
    // FALSE asks for the rectangle of the whole row instead of that of the label, so the click
    // four pixels from the right edge tests the row and not the text.
    tree().GetItemRect(m_passed, &row, FALSE);
    m_driver.click(m_tree, POINT{row.right - 4, row.top + 2});
    EXPECT_EQ(m_owner.events(), std::vector<std::string>{selected(m_passed)});
    EXPECT_EQ(markedItems(), std::vector<HTREEITEM>{m_passed});
}

TEST_F(TreeControlTest, ClicksOnEmptySpaceBelowTheItemsChangeNothing)
{
    // The menu is allowed here, so its absence below comes from the empty space and not from the
    // answers.
    answerMenu(FALSE, TRUE, FALSE);
    m_driver.click(m_tree, labelOf(m_first));
    clearEvents();
    CRect client;
    GetClientRect(m_tree, &client);
    // Four pixels above the bottom edge is empty only while the seven visible rows leave room
    // below them.
    const POINT empty{client.right / 2, client.bottom - 4};
    m_driver.click(m_tree, empty);
    m_driver.rightClick(m_tree, empty);
    EXPECT_TRUE(m_owner.events().empty());
    EXPECT_TRUE(m_driver.popupMenus().empty());
    EXPECT_EQ(markedItems(), std::vector<HTREEITEM>{m_first});
    EXPECT_EQ(caret(), m_first);
}

TEST_F(TreeControlTest, ControlAndShiftClicksChangeNothing)
{
    m_driver.click(m_tree, labelOf(m_first));
    clearEvents();
    m_driver.click(m_tree, labelOf(m_second), uidriver::Control);
    // The hit item is recorded even though the click is otherwise ignored, so it can differ from
    // the caret, which stays on m_first.
    EXPECT_EQ(tree().GetLastHitItem(), m_second);
    m_driver.click(m_tree, labelOf(m_rule), uidriver::Shift);
    EXPECT_EQ(tree().GetLastHitItem(), m_rule);
    EXPECT_TRUE(m_owner.events().empty());
    EXPECT_EQ(markedItems(), std::vector<HTREEITEM>{m_first});
    EXPECT_EQ(caret(), m_first);
    EXPECT_EQ(GetFocus(), m_tree);
}

TEST_F(TreeControlTest, UpAndDownMoveTheCaretAndReportItShiftSwallowsThem)
{
    m_driver.click(m_tree, labelOf(m_first));
    clearEvents();
    m_driver.press(VK_DOWN);
    EXPECT_EQ(caret(), m_second);
    // Had both Shift presses worked, the caret would have gone to m_passedFinding and back to
    // m_second, and the next check would still pass. The event list at the end is what shows that
    // neither moved it: five presses, three events.
    m_driver.press(VK_DOWN, uidriver::Shift);
    m_driver.press(VK_UP, uidriver::Shift);
    EXPECT_EQ(caret(), m_second);
    m_driver.press(VK_UP);
    m_driver.press(VK_UP);
    EXPECT_EQ(caret(), m_rule);
    EXPECT_EQ(m_owner.events(),
              (std::vector<std::string>{selected(m_second), selected(m_first), selected(m_rule)}));
}

TEST_F(TreeControlTest, UpOnTheFirstAndDownOnTheLastVisibleItemFireNothing)
{
    // m_passedRule is the last visible item because its branch is collapsed. The click that puts
    // the caret on each item reports a selection itself, so the log is cleared before the key.
    const struct
    {
        const char* name;
        HTREEITEM item;
        UINT key;
    } cases[] = {
        {"up on the first", m_failed, VK_UP},
        {"down on the last", m_passedRule, VK_DOWN},
    };
    for (const auto& edge : cases)
    {
        SCOPED_TRACE(edge.name);
        m_driver.click(m_tree, labelOf(edge.item));
        clearEvents();
        m_driver.press(edge.key);
        EXPECT_EQ(caret(), edge.item);
        EXPECT_TRUE(m_owner.events().empty());
    }
}

TEST_F(TreeControlTest, SpaceReportsNoItemAndClearsEveryVisibleMark)
{
    tree().SelectRange(m_rule, m_second);
    tree().SetItemState(m_hidden, TVIS_SELECTED, TVIS_SELECTED);
    clearEvents();
    // No click comes before the key in this test, so the tree has to be given the focus
    // explicitly.
    SetFocus(m_tree);
    m_driver.press(VK_SPACE);
    EXPECT_EQ(m_owner.events(), std::vector<std::string>{selected(nullptr)});
    // The item inside the collapsed branch keeps its mark.
    EXPECT_EQ(markedItems(), std::vector<HTREEITEM>{m_hidden});
}

TEST_F(TreeControlTest, MarksFromAnyoneAreClearedOnceTheirItemsAreVisible)
{
    // One mark sent to the tree window directly, not through the control's calls.
    TVITEMW data{};
    data.mask = TVIF_HANDLE | TVIF_STATE;
    data.hItem = m_second;
    data.state = TVIS_SELECTED;
    data.stateMask = TVIS_SELECTED;
    SendMessageW(m_tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    // Together with the message above, this leaves two visible marks made in different ways, on
    // m_first and m_second. The first clearing has to remove both and leave only the mark on
    // m_hidden.
    tree().SelectItem(m_first);
    tree().SetItemState(m_hidden, TVIS_SELECTED, TVIS_SELECTED);
    tree().ClearItemSelection();
    EXPECT_EQ(markedItems(), std::vector<HTREEITEM>{m_hidden});
    tree().Expand(m_passedRule, TVE_EXPAND);
    tree().ClearItemSelection();
    EXPECT_EQ(markedItems(), std::vector<HTREEITEM>{}) << "the kept mark goes once it shows";
}

TEST_F(TreeControlTest, SelectRangeMarksFromOneItemToTheOtherAndMovesTheCaretToTheLast)
{
    // The range runs upwards here: the items between the two ends are marked all the same, and the
    // caret goes to the second argument although it is the upper row.
    tree().SelectRange(m_second, m_rule);
    EXPECT_EQ(markedItems(), (std::vector<HTREEITEM>{m_rule, m_first, m_second}));
    EXPECT_EQ(caret(), m_rule);
    // A range of one item replaces the earlier range and does not add to it.
    tree().SelectRange(m_passedFinding, m_passedFinding);
    EXPECT_EQ(markedItems(), std::vector<HTREEITEM>{m_passedFinding});
    EXPECT_EQ(caret(), m_passedFinding);
}

TEST_F(TreeControlTest, RightClicksOnGroupsRulesAndImageThreeFindingsShowNoMenu)
{
    // The answers allow a menu in each case, so only the kind of item can keep it away.
    answerMenu(FALSE, TRUE, FALSE);
    const struct
    {
        const char* name;
        HTREEITEM item;
        // Groups and rules make the control ask for the tooltip's removal; the finding with image
        // 3 stops earlier and fires no event, though it is still recorded as the last hit item.
        bool removesTooltip;
    } cases[] = {
        {"group", m_failed, true},
        {"rule", m_rule, true},
        {"finding with image 3", m_passedFinding, false},
    };
    for (const auto& target : cases)
    {
        SCOPED_TRACE(target.name);
        clearEvents();
        m_driver.rightClick(m_tree, labelOf(target.item));
        std::vector<std::string> expected;
        if (target.removesTooltip)
            expected.push_back("OnRemoveTooltipIrrespectiveOfSelection");
        EXPECT_EQ(m_owner.events(), expected);
        EXPECT_TRUE(m_driver.popupMenus().empty());
        EXPECT_EQ(tree().GetLastHitItem(), target.item);
    }
}

TEST_F(TreeControlTest, TheAnswersToBeforeMenuDisplayDecideTheMenu)
{
    const struct
    {
        const char* name;
        BOOL selectInstead, showMenu, greyZoom;
        bool menu;
    } cases[] = {
        {"menu", FALSE, TRUE, FALSE, true},
        {"menu with zoom greyed", FALSE, TRUE, TRUE, true},
        {"no menu", FALSE, FALSE, FALSE, false},
        {"selection instead", TRUE, TRUE, FALSE, false},
    };
    for (const auto& answer : cases)
    {
        SCOPED_TRACE(answer.name);
        // The caret starts on another item, so that finding it on m_first afterwards proves that
        // the right click moved it, whatever the answers were.
        m_driver.click(m_tree, labelOf(m_second));
        clearEvents();
        answerMenu(answer.selectInstead, answer.showMenu, answer.greyZoom);
        // The driver keeps the menus of earlier cases, so each case compares with the number
        // before its own click.
        const std::size_t menus = m_driver.popupMenus().size();
        m_driver.rightClick(m_tree, labelOf(m_first));

        // The flags reach the add-in unset whatever an earlier click answered.
        std::vector<std::string> expected{"OnRemoveTooltipIrrespectiveOfSelection",
                                          event("BeforeRMBMenuDisplay", m_first)};
        // Selecting instead wins over showing: the last case also answers TRUE for the menu, yet
        // it gets the selection event and no menu.
        if (answer.selectInstead)
            expected.push_back(selected(m_first));
        EXPECT_EQ(m_owner.events(), expected);
        // One menu at most: the tree view's own context-menu message shows no second one.
        ASSERT_EQ(m_driver.popupMenus().size(), menus + (answer.menu ? 1 : 0));
        if (answer.menu)
        {
            const auto& items = m_driver.popupMenus().back().items;
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0].id, kZoom);
            EXPECT_EQ(items[0].grayed, answer.greyZoom != FALSE);
        }
        EXPECT_EQ(caret(), m_first);
        EXPECT_EQ(markedItems(), std::vector<HTREEITEM>{m_first});
        // The context item is set even in the cases where no menu was shown.
        EXPECT_EQ(tree().GetContextItem(), m_first);
    }
}

TEST_F(TreeControlTest, ZoomFromTheMenuReportsTheRightClickedFindingAndItsFlagsDoNotLast)
{
    answerMenu(FALSE, TRUE, FALSE);
    // The choice has to be arranged before the right click, because the menu opens and is answered
    // within it.
    m_driver.answerNextPopupMenu(kZoom);
    m_driver.rightClick(m_tree, labelOf(m_second));
    m_driver.pump();
    ASSERT_FALSE(m_owner.events().empty());
    EXPECT_EQ(m_owner.events().back(), event("OnZoomSelection", m_second));

    // A later right click that stops on a rule leaves no menu for the context-menu
    // message, whichever way it arrives.
    clearEvents();
    m_driver.rightClick(m_tree, labelOf(m_rule));
    POINT screen = labelOf(m_rule);
    // WM_CONTEXTMENU carries its position in screen coordinates, while labelOf gives client
    // coordinates.
    ClientToScreen(m_tree, &screen);
    SendMessageW(m_tree, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_tree),
                 MAKELPARAM(screen.x, screen.y));
    // The one menu is that of the first right click; neither the click on the rule nor the direct
    // message added another. The context item is gone as well, so m_second does not linger as the
    // target.
    EXPECT_EQ(m_driver.popupMenus().size(), 1u);
    EXPECT_EQ(tree().GetContextItem(), nullptr);
}

TEST_F(TreeControlTest, AFindingGetsNoMenuWithoutTheFailedGroupFirstButTheCaretMoves)
{
    // Only the text of the first group changes. The finding keeps its image and its place, so the
    // missing menu and the missing BeforeRMBMenuDisplay come from that text alone.
    tree().SetItemText(m_failed, L"Results");
    answerMenu(FALSE, TRUE, FALSE);
    m_driver.click(m_tree, labelOf(m_second));
    clearEvents();
    m_driver.rightClick(m_tree, labelOf(m_first));
    EXPECT_EQ(m_owner.events(), std::vector<std::string>{"OnRemoveTooltipIrrespectiveOfSelection"});
    EXPECT_TRUE(m_driver.popupMenus().empty());
    EXPECT_EQ(caret(), m_first);
    EXPECT_EQ(markedItems(), std::vector<HTREEITEM>{m_first});
}

TEST_F(TreeControlTest, AMarkedItemAboveTheFindingsKeepsTheMenuAway)
{
    answerMenu(FALSE, TRUE, FALSE);
    // Leaves m_rule and m_first marked. The right click lands on an item that is already marked,
    // and both marks survive it, unlike a click on an unmarked finding, which leaves that finding
    // marked alone.
    tree().SelectRange(m_rule, m_first);
    clearEvents();
    m_driver.rightClick(m_tree, labelOf(m_first));
    EXPECT_EQ(m_owner.events(), std::vector<std::string>{"OnRemoveTooltipIrrespectiveOfSelection"});
    EXPECT_TRUE(m_driver.popupMenus().empty());
    EXPECT_EQ(markedItems(), (std::vector<HTREEITEM>{m_rule, m_first}));
}

TEST_F(TreeControlTest, RestingOnALabelAsksForTheItemsTooltipAndLeavingItRemovesIt)
{
    m_driver.moveMouse(m_tree, labelOf(m_first));
    m_driver.rest();
    EXPECT_EQ(m_owner.events(), std::vector<std::string>{event("OnDisplayTooltip", m_first)});
    EXPECT_EQ(tree().GetLastHitItem(), m_first);

    // Moving on to another item's label ends the first tip; resting there asks again.
    clearEvents();
    // The mouse crosses onto the label in two moves, as a hand moves it.
    const POINT second = labelOf(m_second);
    m_driver.moveMouse(m_tree, second);
    m_driver.moveMouse(m_tree, POINT{second.x + 3, second.y});
    EXPECT_EQ(m_owner.events(true),
              (std::vector<std::string>{"OnRemoveTooltip", "OnRemoveTooltip"}));
    m_driver.rest();
    EXPECT_EQ(m_owner.events(), std::vector<std::string>{event("OnDisplayTooltip", m_second)});

    // Empty space below the items: the tip goes, and resting there asks for nothing.
    clearEvents();
    CRect client;
    GetClientRect(m_tree, &client);
    m_driver.moveMouse(m_tree, POINT{client.right / 2, client.bottom - 4});
    m_driver.rest();
    EXPECT_EQ(m_owner.events(true), std::vector<std::string>{"OnRemoveTooltip"});
}

TEST_F(TreeControlTest, TheTreePaintsThroughABitmapWithItemColours)
{
    tree().SetItemColor(m_second, RGB(200, 0, 0));
    // The new colour is looked for in what the tree draws, so it must repaint, and the pump
    // carries that out before the drawing is read.
    tree().Invalidate();
    m_driver.pump();
    const std::vector<gdi::DrawOp> drawn = m_driver.drawing(m_tree);
    // Collects the colour of each drawing of exactly this text, in drawing order, so the last
    // entry is the one left on screen if a label is drawn more than once.
    const auto textOf = [&](const wchar_t* text)
    {
        std::vector<COLORREF> colours;
        for (const gdi::DrawOp& op : drawn)
            if (op.kind == gdi::DrawKind::Text && op.text == text)
                colours.push_back(op.color);
        return colours;
    };
    EXPECT_EQ(textOf(L"Hole 1"), std::vector<COLORREF>{GetSysColor(COLOR_WINDOWTEXT)});
    ASSERT_FALSE(textOf(L"Hole 2").empty());
    EXPECT_EQ(textOf(L"Hole 2").back(), RGB(200, 0, 0));
    EXPECT_FALSE(textOf(L"Failed (3)").empty());
}

} // namespace
