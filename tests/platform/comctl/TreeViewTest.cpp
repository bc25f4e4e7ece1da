/*
 * Tests one tree view's layout, hit testing, notifications, keyboard, deletion and painting. The
 * fixture builds a small tree and has the parent record the notification codes it hears, along
 * with the caret at two moments of a click. Items start collapsed, so a test expands what it needs
 * before it asks for a position. Input goes through the driver, while expanding and most selecting
 * go through messages. Expected positions rest on the font set in SetUp.
 */
#include "MessageLog.h"

#include <HeadlessTest.h>
#include <commctrl.h>
#include <gdi/Drawing.h>

#include <gmock/gmock.h>

#include <cstring>
#include <string>

namespace
{
// TVM_GETITEMRECT takes the item in the first bytes of the rectangle it fills.
RECT ItemRectRequest(HTREEITEM item)
{
    RECT rect{};
    std::memcpy(&rect, &item, sizeof item);
    return rect;
}

using qelvane::test::MessageLog;
using testing::ElementsAre;

class TreeViewTest : public qelvane::test::HeadlessTest
{
protected:
    void SetUp() override
    {
        m_parent = m_log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 300, 300});
        // At 16 pixels a row, the height of 180 holds eleven whole rows and the top 4 pixels of a
        // twelfth.
        m_tree = CreateWindowExW(
            0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, 0, 0,
            200, 180, m_parent, reinterpret_cast<HMENU>(6002), nullptr, nullptr);
        SendMessageW(m_tree, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
        // Two top-level items, with one rule under the first and one finding under that rule: four
        // items, of which two are visible until something is expanded.
        m_failed = insert(TVI_ROOT, L"Failed rules");
        m_rule = insert(m_failed, L"Hole ratio");
        m_finding = insert(m_rule, L"Finding 1");
        m_passed = insert(TVI_ROOT, L"Passed rules");
        // Installed after the items are in, so m_heard starts with what the test itself causes.
        // The answer 0 permits selection changes and expansion and leaves clicks to the tree's own
        // handling.
        m_log.answer(m_parent, WM_NOTIFY,
                     [this](HWND, UINT, WPARAM, LPARAM lParam) -> std::optional<LRESULT>
                     {
                         const auto* header = reinterpret_cast<const NMHDR*>(lParam);
                         m_heard.push_back(header->code);
                         if (header->code == TVN_SELCHANGEDW)
                             m_caretWhenChanged =
                                 reinterpret_cast<const NMTREEVIEWW*>(lParam)->itemNew.hItem;
                         // The caret is read while the notification is being handled, since after
                         // the click it could no longer show which came first.
                         if (header->code == NM_CLICK)
                             m_caretAtClick = caret();
                         return 0;
                     });
    }

    HTREEITEM insert(HTREEITEM under, const wchar_t* text)
    {
        TVINSERTSTRUCTW request{};
        request.hParent = under;
        request.hInsertAfter = TVI_LAST;
        request.item.mask = TVIF_TEXT;
        request.item.pszText = const_cast<LPWSTR>(text);
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(m_tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&request)));
    }

    HTREEITEM caret() const
    {
        return reinterpret_cast<HTREEITEM>(SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    }

    void expand(HTREEITEM item)
    {
        SendMessageW(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    }

    // A point two pixels inside the item's text, in the tree's client coordinates. The item must
    // not be under a collapsed ancestor, as it would then have no rectangle.
    POINT labelOf(HTREEITEM item) const
    {
        RECT rect = ItemRectRequest(item);
        SendMessageW(m_tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        return POINT{rect.left + 2, rect.top + 2};
    }

    MessageLog m_log;
    HWND m_parent = nullptr, m_tree = nullptr;
    HTREEITEM m_failed = nullptr, m_rule = nullptr, m_finding = nullptr, m_passed = nullptr;
    std::vector<UINT> m_heard;
    HTREEITEM m_caretWhenChanged = nullptr, m_caretAtClick = nullptr;
};

// Rows are 16 pixels (13 for the font and 3) and an indent is 19 pixels; with lines
// at the root the first level starts one indent in.
TEST_F(TreeViewTest, ItemsAreLaidOutInRowsByDepth)
{
    expand(m_failed);
    expand(m_rule);
    RECT rect = ItemRectRequest(m_finding);
    ASSERT_TRUE(SendMessageW(m_tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)));
    // The finding is on the third level, so its label starts at 3 * 19 = 57. It is the third row,
    // so its top is 2 * 16 = 32. Its nine characters take 6 pixels each, and 4 more are added,
    // which puts the right edge at 115.
    EXPECT_EQ(rect.left, 57);
    EXPECT_EQ(rect.top, 32);
    EXPECT_EQ(rect.right, 57 + 9 * 6 + 4);
    EXPECT_EQ(rect.bottom, 48);

    struct Case
    {
        POINT point;
        UINT flags;
        HTREEITEM item;
    };
    // The first level's button lies in the first 19 pixels and its label after them. Y 20 is in
    // the second row, whose label ends well before 150. The four rows end at 64, so y 100 is empty
    // space inside the window, and 500 is below the window.
    const Case cases[] = {
        {{5, 2}, TVHT_ONITEMBUTTON, m_failed}, {{22, 2}, TVHT_ONITEMLABEL, m_failed},
        {{150, 20}, TVHT_ONITEMRIGHT, m_rule}, {{5, 100}, TVHT_NOWHERE, nullptr},
        {{5, 500}, TVHT_BELOW, nullptr},
    };
    for (const Case& c : cases)
    {
        TVHITTESTINFO hit{c.point, 0, nullptr};
        SendMessageW(m_tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        EXPECT_EQ(hit.flags, c.flags) << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit.hItem, c.item) << c.point.x << "," << c.point.y;
    }
}

// The layout follows the style the tree has now, not the one it was made with.
TEST_F(TreeViewTest, AChangedStyleMovesTheRowsAndTheirButtons)
{
    expand(m_failed);
    const LONG_PTR made = GetWindowLongPtrW(m_tree, GWL_STYLE);
    // Without lines at the root the levels move left by one indent, so the rule's label starts at
    // 19 instead of 38. The point at x 25 is then on the label; once the style is restored, the
    // same point is on the button.
    SetWindowLongPtrW(m_tree, GWL_STYLE, made & ~(TVS_HASBUTTONS | TVS_LINESATROOT));
    EXPECT_EQ(labelOf(m_rule).x, 19 + 2);
    TVHITTESTINFO hit{POINT{25, 18}, 0, nullptr};
    SendMessageW(m_tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, static_cast<UINT>(TVHT_ONITEMLABEL));

    SetWindowLongPtrW(m_tree, GWL_STYLE, made);
    EXPECT_EQ(labelOf(m_rule).x, 38 + 2);
    SendMessageW(m_tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.flags, static_cast<UINT>(TVHT_ONITEMBUTTON));
}

TEST_F(TreeViewTest, AClickIsReportedBeforeTheSelectionMoves)
{
    expand(m_failed);
    m_driver.click(m_tree, labelOf(m_rule));
    // Expanding by message adds nothing to the list. NM_CLICK being in it also shows that the null
    // m_caretAtClick was really read during the click and is not just the initial value.
    EXPECT_THAT(m_heard, ElementsAre(NM_SETFOCUS, NM_CLICK, TVN_SELCHANGINGW, TVN_SELCHANGEDW));
    EXPECT_EQ(m_caretAtClick, nullptr);
    EXPECT_EQ(m_caretWhenChanged, m_rule);
    EXPECT_EQ(caret(), m_rule);
    EXPECT_EQ(
        SendMessageW(m_tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(m_rule), TVIS_SELECTED),
        TVIS_SELECTED);
}

TEST_F(TreeViewTest, AnUnansweredRightClickBecomesAContextMenuRequest)
{
    // The parent's handler answers NM_RCLICK with 0, which lets the tree go on to ask for a
    // context menu.
    m_driver.rightClick(m_tree, labelOf(m_passed));
    EXPECT_THAT(m_heard, ElementsAre(NM_SETFOCUS, NM_RCLICK));
    const auto requests = m_log.of({WM_CONTEXTMENU});
    ASSERT_EQ(requests.size(), 1u) << "forwarded from the tree to its parent";
    EXPECT_EQ(caret(), nullptr) << "a right click does not select";
}

TEST_F(TreeViewTest, TheButtonExpandsWithNotificationsAndMessagesExpandSilently)
{
    m_driver.click(m_tree, POINT{5, 2});
    EXPECT_THAT(m_heard, ElementsAre(NM_SETFOCUS, TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW));
    EXPECT_TRUE(
        SendMessageW(m_tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(m_failed), TVIS_EXPANDED));
    // Forgets the button's notifications, so that an empty list afterwards speaks for the message
    // alone.
    m_heard.clear();
    expand(m_rule);
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(TreeViewTest, UpAndDownWalkTheVisibleItems)
{
    expand(m_failed);
    SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_failed));
    // Key presses go to the window with the focus, so the tree needs it before the driver presses
    // anything.
    SetFocus(m_tree);
    m_driver.press(VK_DOWN);
    EXPECT_EQ(caret(), m_rule);
    m_driver.press(VK_DOWN);
    EXPECT_EQ(caret(), m_passed) << "the collapsed finding is skipped";
    // The caret is already on the last row; Down leaves it there and does not wrap to the top.
    m_driver.press(VK_DOWN);
    EXPECT_EQ(caret(), m_passed);
    m_driver.press(VK_UP);
    EXPECT_EQ(caret(), m_rule);
}

TEST_F(TreeViewTest, DeletingAnItemDeletesItsChildrenAndForgetsTheCaret)
{
    expand(m_failed);
    expand(m_rule);
    SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_finding));
    m_heard.clear();
    EXPECT_TRUE(SendMessageW(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m_failed)));
    // One notification each for the group, its rule and the finding, which leaves one of the four
    // items.
    EXPECT_THAT(m_heard, ElementsAre(TVN_DELETEITEMW, TVN_DELETEITEMW, TVN_DELETEITEMW));
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(caret(), nullptr);
    // The finding went with its group, so its old handle must be refused.
    EXPECT_FALSE(SendMessageW(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(m_finding)));
    // A handle below 2^31 survives being kept in a signed 32-bit value.
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(m_passed), std::uintptr_t{0x80000000});
}

// Each tree keeps its own items, whichever was asked last, and a tree made after another
// has gone starts empty.
TEST_F(TreeViewTest, TreesMadeAndDestroyedInTurnKeepTheirOwnItems)
{
    auto makeTree = [this]
    {
        return CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                               m_parent, nullptr, nullptr, nullptr);
    };
    auto count = [](HWND tree) { return SendMessageW(tree, TVM_GETCOUNT, 0, 0); };
    const HWND other = makeTree();
    EXPECT_EQ(count(other), 0);
    // The counts are asked for in alternation, so an answer kept from the tree asked last would
    // show up as a wrong number.
    EXPECT_EQ(count(m_tree), 4);
    EXPECT_EQ(count(other), 0);
    DestroyWindow(other);
    // The window is gone, so the message fails and gives 0.
    EXPECT_EQ(count(other), 0);
    EXPECT_EQ(count(m_tree), 4);
    const HWND next = makeTree();
    EXPECT_EQ(count(next), 0);
    DestroyWindow(m_tree);
    const HWND after = makeTree();
    EXPECT_EQ(count(after), 0);
    EXPECT_EQ(count(next), 0);
    // The fixture's own tree has been destroyed; its helpers now get a live one.
    m_tree = after;
}

// A new caret repaints only its row and the old caret's; making an item visible scrolls
// what stays in view and repaints only the rows it uncovers. Painted that way, every row
// in view shows its own item.
TEST_F(TreeViewTest, ChoosingAndScrollingRepaintOnlyTheRowsThatChange)
{
    // Lists the items in row order, so an index is also a row number: 0 is the failed group, 1 the
    // rule, 2 to 21 the findings and 22 the passed group.
    std::vector<HTREEITEM> rows{m_failed, m_rule, m_finding};
    for (int i = 2; i <= 20; ++i)
        rows.push_back(insert(m_rule, (L"Finding " + std::to_wstring(i)).c_str()));
    rows.push_back(m_passed);
    expand(m_failed);
    expand(m_rule);
    // Paints what is pending and empties the update region. This is repeated between steps, so
    // that each rectangle measures one change.
    UpdateWindow(m_tree);
    RECT client{};
    GetClientRect(m_tree, &client);
    // Read after expanding, because 23 rows do not fit in the window and a vertical scroll bar
    // takes part of the width.
    const LONG width = client.right;
    const auto updateRect = [this]
    {
        RECT update{};
        GetUpdateRect(m_tree, &update, FALSE);
        return std::vector<LONG>{update.left, update.top, update.right, update.bottom};
    };
    const auto select = [this](HTREEITEM item)
    { SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item)); };

    select(rows[3]);
    // There was no caret before, so one row changes: row 3, from 48 to 64.
    EXPECT_EQ(updateRect(), (std::vector<LONG>{0, 48, width, 64}));
    UpdateWindow(m_tree);
    select(rows[4]);
    // The old caret's row 3 and the new row 4 touch, and the update rectangle bounds both, from 48
    // to 80.
    EXPECT_EQ(updateRect(), (std::vector<LONG>{0, 48, width, 80}));
    UpdateWindow(m_tree);

    // Eleven whole rows fit in 180 pixels: the thirteenth item brings the view down by two
    // rows, and only the bottom 32 pixels are new.
    SendMessageW(m_tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(rows[12]));
    // Moving up by two rows, 32 pixels, uncovers the strip from 180 - 32 = 148 down.
    EXPECT_EQ(updateRect(), (std::vector<LONG>{0, 148, width, 180}));
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0),
              reinterpret_cast<LRESULT>(rows[2]));
    // Already in view: nothing moves, nothing is repainted.
    UpdateWindow(m_tree);
    SendMessageW(m_tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(rows[5]));
    EXPECT_EQ(updateRect(), (std::vector<LONG>{0, 0, 0, 0}));

    // The view goes down to the last item: nine rows move out, two stay.
    SendMessageW(m_tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(rows[21]));
    // Row 21 becomes the last whole row, so the top goes from 2 to 11. Nine rows are 144 pixels,
    // and the strip uncovered begins at 180 - 144 = 36.
    EXPECT_EQ(updateRect(), (std::vector<LONG>{0, 36, width, 180}));
    UpdateWindow(m_tree);
    // Moves the caret once more after the scrolling, so the drawing examined below also includes a
    // partial repaint in a scrolled view.
    select(rows[20]);
    UpdateWindow(m_tree);

    const int first =
        static_cast<int>(std::find(rows.begin(), rows.end(),
                                   reinterpret_cast<HTREEITEM>(SendMessageW(
                                       m_tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0))) -
                         rows.begin());
    std::vector<bool> shown(rows.size(), false);
    for (const gdi::DrawOp& op : gdi::surfaceDrawing(reinterpret_cast<std::uintptr_t>(m_tree)))
    {
        // Keeps the text that lies at least partly inside the window; drawing moved out of view by
        // the scrolling does not count.
        if (op.kind != gdi::DrawKind::Text || op.rect.bottom <= 0 || op.rect.top >= 180)
            continue;
        // Turns a height in the window into an item index: with the first row at 11, text at 144
        // belongs to 11 + 9 = 20. The assertion that follows guards the use as an index.
        const std::size_t row = static_cast<std::size_t>(first + op.rect.top / 16);
        ASSERT_LT(row, rows.size());
        wchar_t text[32] = {};
        TVITEMW item{};
        item.mask = TVIF_TEXT;
        item.hItem = rows[row];
        item.pszText = text;
        item.cchTextMax = 32;
        SendMessageW(m_tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(op.text, text) << "at " << op.rect.top;
        shown[row] = true;
    }
    // Comparing texts alone would miss a row that was not painted. Rows 11 to 22 must all have
    // been seen, including the last, of which 4 pixels show at the bottom.
    for (std::size_t row = static_cast<std::size_t>(first); row < rows.size(); ++row)
        EXPECT_TRUE(shown[row]) << row;
}
} // namespace
