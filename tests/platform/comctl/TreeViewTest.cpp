#include "MessageLog.h"

#include <HeadlessTest.h>
#include <commctrl.h>

#include <gmock/gmock.h>

namespace
{
using qelvane::test::MessageLog;
using testing::ElementsAre;

class TreeViewTest : public qelvane::test::HeadlessTest
{
protected:
    void SetUp() override
    {
        parent = log.create(WS_POPUP | WS_VISIBLE, nullptr, {0, 0, 300, 300});
        tree = CreateWindowExW(0, WC_TREEVIEWW, L"",
                               WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, 0, 0, 200,
                               180, parent, reinterpret_cast<HMENU>(6002), nullptr, nullptr);
        SendMessageW(tree, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
        failed = insert(TVI_ROOT, L"Failed rules");
        rule = insert(failed, L"Hole ratio");
        finding = insert(rule, L"Finding 1");
        passed = insert(TVI_ROOT, L"Passed rules");
        log.answer(parent, WM_NOTIFY,
                   [this](HWND, UINT, WPARAM, LPARAM lParam) -> std::optional<LRESULT>
                   {
                       const auto* header = reinterpret_cast<const NMHDR*>(lParam);
                       heard.push_back(header->code);
                       if (header->code == TVN_SELCHANGEDW)
                           caretWhenChanged =
                               reinterpret_cast<const NMTREEVIEWW*>(lParam)->itemNew.hItem;
                       if (header->code == NM_CLICK)
                           caretAtClick = caret();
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
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&request)));
    }

    HTREEITEM caret() const
    {
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    }

    void expand(HTREEITEM item)
    {
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    }

    POINT labelOf(HTREEITEM item) const
    {
        RECT rect{};
        *reinterpret_cast<HTREEITEM*>(&rect) = item;
        SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        return POINT{rect.left + 2, rect.top + 2};
    }

    MessageLog log;
    HWND parent = nullptr, tree = nullptr;
    HTREEITEM failed = nullptr, rule = nullptr, finding = nullptr, passed = nullptr;
    std::vector<UINT> heard;
    HTREEITEM caretWhenChanged = nullptr, caretAtClick = nullptr;
};

// Rows are 16 pixels (13 for the font and 3) and an indent is 19 pixels; with lines
// at the root the first level starts one indent in.
TEST_F(TreeViewTest, ItemsAreLaidOutInRowsByDepth)
{
    expand(failed);
    expand(rule);
    RECT rect{};
    *reinterpret_cast<HTREEITEM*>(&rect) = finding;
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)));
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
    const Case cases[] = {
        {{5, 2}, TVHT_ONITEMBUTTON, failed}, {{22, 2}, TVHT_ONITEMLABEL, failed},
        {{150, 20}, TVHT_ONITEMRIGHT, rule}, {{5, 100}, TVHT_NOWHERE, nullptr},
        {{5, 500}, TVHT_BELOW, nullptr},
    };
    for (const Case& c : cases)
    {
        TVHITTESTINFO hit{c.point, 0, nullptr};
        SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        EXPECT_EQ(hit.flags, c.flags) << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit.hItem, c.item) << c.point.x << "," << c.point.y;
    }
}

TEST_F(TreeViewTest, AClickIsReportedBeforeTheSelectionMoves)
{
    expand(failed);
    driver.click(tree, labelOf(rule));
    EXPECT_THAT(heard, ElementsAre(NM_SETFOCUS, NM_CLICK, TVN_SELCHANGINGW, TVN_SELCHANGEDW));
    EXPECT_EQ(caretAtClick, nullptr);
    EXPECT_EQ(caretWhenChanged, rule);
    EXPECT_EQ(caret(), rule);
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(rule), TVIS_SELECTED),
              TVIS_SELECTED);
}

TEST_F(TreeViewTest, AnUnansweredRightClickBecomesAContextMenuRequest)
{
    driver.rightClick(tree, labelOf(passed));
    EXPECT_THAT(heard, ElementsAre(NM_SETFOCUS, NM_RCLICK));
    const auto requests = log.of({WM_CONTEXTMENU});
    ASSERT_EQ(requests.size(), 1u) << "forwarded from the tree to its parent";
    EXPECT_EQ(caret(), nullptr) << "a right click does not select";
}

TEST_F(TreeViewTest, TheButtonExpandsWithNotificationsAndMessagesExpandSilently)
{
    driver.click(tree, POINT{5, 2});
    EXPECT_THAT(heard, ElementsAre(NM_SETFOCUS, TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW));
    EXPECT_TRUE(
        SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(failed), TVIS_EXPANDED));
    heard.clear();
    expand(rule);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TreeViewTest, UpAndDownWalkTheVisibleItems)
{
    expand(failed);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(failed));
    SetFocus(tree);
    driver.press(VK_DOWN);
    EXPECT_EQ(caret(), rule);
    driver.press(VK_DOWN);
    EXPECT_EQ(caret(), passed) << "the collapsed finding is skipped";
    driver.press(VK_DOWN);
    EXPECT_EQ(caret(), passed);
    driver.press(VK_UP);
    EXPECT_EQ(caret(), rule);
}

TEST_F(TreeViewTest, DeletingAnItemDeletesItsChildrenAndForgetsTheCaret)
{
    expand(failed);
    expand(rule);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(finding));
    heard.clear();
    EXPECT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(failed)));
    EXPECT_THAT(heard, ElementsAre(TVN_DELETEITEMW, TVN_DELETEITEMW, TVN_DELETEITEMW));
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(caret(), nullptr);
    EXPECT_FALSE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(finding)));
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(passed), std::uintptr_t{0x80000000});
}
} // namespace
