// The tree view keeps its visible rows between messages. After every change that can show,
// hide or move items, what it answers (the visible walk, sibling walks, item rectangles,
// hit tests, the scroll range) must agree with rows worked out afresh from a model of the
// tree that the test keeps itself.
#include <HeadlessTest.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The height the tree gives a row with the font chosen in SetUp. The expected rectangles and the
// window height both depend on it: eleven rows make 176 pixels.
constexpr int kRowHeight = 16;

// One item of the test's model. The children are held by value, so inserting or erasing siblings
// can move nodes, and a Node pointer should not be kept across such a change; the handle stays
// usable.
struct Node
{
    HTREEITEM handle = nullptr;
    bool expanded = false;
    std::vector<Node> children;
};

// Holds the real tree and the model side by side. The helpers that change the tree apply the same
// change to m_root, and expectRowsAgree compares the two. A change sent straight to the control
// must leave the model correct as well, or later steps fail for the wrong reason.
class TreeViewRowsTest : public qelvane::test::HeadlessTest
{
public:
    void SetUp() override
    {
        m_parent = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300,
                                   nullptr, nullptr, nullptr, nullptr);
        // Eleven rows a page.
        m_tree = CreateWindowExW(0, WC_TREEVIEWW, L"",
                                 WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, 0, 0,
                                 200, 11 * kRowHeight, m_parent, nullptr, nullptr, nullptr);
        // The row height follows from the font, so this comes before any item is made or measured.
        SendMessageW(m_tree, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     FALSE);
        // Two groups of three rules of four findings each.
        for (int group = 0; group < 2; ++group)
        {
            // Makes 2 groups, 6 rules and 24 findings, 32 items in all. Nothing is expanded yet,
            // so just the two groups are rows.
            const HTREEITEM groupItem = insert(TVI_ROOT, TVI_LAST);
            for (int rule = 0; rule < 3; ++rule)
            {
                const HTREEITEM ruleItem = insert(groupItem, TVI_LAST);
                for (int finding = 0; finding < 4; ++finding)
                    insert(ruleItem, TVI_LAST);
            }
        }
    }

    HTREEITEM insert(HTREEITEM parent, HTREEITEM after)
    {
        TVINSERTSTRUCTW request{};
        request.hParent = parent;
        request.hInsertAfter = after;
        request.item.mask = TVIF_TEXT;
        const std::wstring text = L"Item " + std::to_wstring(++m_made);
        request.item.pszText = const_cast<LPWSTR>(text.c_str());
        const auto made = reinterpret_cast<HTREEITEM>(
            SendMessageW(m_tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&request)));
        // TVI_ROOT is a constant and not an item, so it has no node; top-level items go into
        // m_root. Any other parent must already be in the model.
        std::vector<Node>& siblings = parent == TVI_ROOT ? m_root : nodeOf(parent)->children;
        auto at = siblings.end();
        // When after is a real handle it must belong to a child of parent: the search gives its
        // position, and the 1 added puts the new node behind it.
        if (after == TVI_FIRST)
            at = siblings.begin();
        else if (after != TVI_LAST)
            at = std::find_if(siblings.begin(), siblings.end(),
                              [&](const Node& node) { return node.handle == after; }) +
                 1;
        siblings.insert(at, Node{made, false, {}});
        return made;
    }

    void remove(HTREEITEM item)
    {
        ASSERT_TRUE(SendMessageW(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
        // Returns true as soon as the item has been erased somewhere below, which stops the search
        // at every level. Erasing invalidates the iterator, so the loop must not go on after it.
        // The node's subtree goes with it, as the control deletes the children too.
        std::function<bool(std::vector<Node>&)> erase = [&](std::vector<Node>& nodes)
        {
            for (auto at = nodes.begin(); at != nodes.end(); ++at)
                if (at->handle == item || erase(at->children))
                {
                    if (at->handle == item)
                        nodes.erase(at);
                    return true;
                }
            return false;
        };
        erase(m_root);
    }

    // Through the message; the model follows.
    void setExpanded(HTREEITEM item, bool expanded)
    {
        SendMessageW(m_tree, TVM_EXPAND, expanded ? TVE_EXPAND : TVE_COLLAPSE,
                     reinterpret_cast<LPARAM>(item));
        Node* node = nodeOf(item);
        // TVM_EXPAND cannot expand an item without children, so the model does not mark one as
        // expanded either.
        node->expanded = expanded && !node->children.empty();
    }

    // Through TVM_SETITEM's state, which expands without the expanding logic.
    void setExpandedState(HTREEITEM item, bool expanded)
    {
        TVITEMW data{};
        data.mask = TVIF_HANDLE | TVIF_STATE;
        data.hItem = item;
        data.state = expanded ? TVIS_EXPANDED : 0;
        // The mask limits the change to the expanded bit and leaves the item's other state bits
        // alone.
        data.stateMask = TVIS_EXPANDED;
        SendMessageW(m_tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        nodeOf(item)->expanded = expanded;
    }

    // TVM_ENSUREVISIBLE expands every collapsed ancestor.
    void ensureVisible(HTREEITEM item)
    {
        SendMessageW(m_tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
        // Returns true when the item lies in the given nodes, and marks the ancestors on the way
        // back up. For a finding in the first rule of the first group, that rule and then the
        // group are marked; the finding itself keeps its own flag.
        std::function<bool(std::vector<Node>&)> open = [&](std::vector<Node>& nodes)
        {
            for (Node& node : nodes)
                if (node.handle == item || open(node.children))
                {
                    if (node.handle != item)
                        node.expanded = true;
                    return true;
                }
            return false;
        };
        open(m_root);
    }

    // Searches the model depth first and returns null for an unknown handle. The pointer leads
    // into the model's vectors, so use it before the next insert or remove.
    Node* nodeOf(HTREEITEM item)
    {
        std::function<Node*(std::vector<Node>&)> search = [&](std::vector<Node>& nodes) -> Node*
        {
            for (Node& node : nodes)
                if (Node* found = node.handle == item ? &node : search(node.children))
                    return found;
            return nullptr;
        };
        return search(m_root);
    }

    // The rows the tree should show, from top to bottom: a node comes before its children, and the
    // children of a collapsed node are left out. The initial tree gives 2 rows; expanding a group
    // gives 5, and expanding one of its rules gives 9.
    std::vector<HTREEITEM> expectedRows() const
    {
        std::vector<HTREEITEM> rows;
        std::function<void(const std::vector<Node>&)> walk = [&](const std::vector<Node>& nodes)
        {
            for (const Node& node : nodes)
            {
                rows.push_back(node.handle);
                if (node.expanded)
                    walk(node.children);
            }
        };
        walk(m_root);
        return rows;
    }

    // The same order as expectedRows, but it enters collapsed nodes too, so hidden items can be
    // checked as well.
    std::vector<HTREEITEM> everyItem() const
    {
        std::vector<HTREEITEM> items;
        std::function<void(const std::vector<Node>&)> walk = [&](const std::vector<Node>& nodes)
        {
            for (const Node& node : nodes)
            {
                items.push_back(node.handle);
                walk(node.children);
            }
        };
        walk(m_root);
        return items;
    }

    HTREEITEM next(UINT relation, HTREEITEM item) const
    {
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(m_tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    }

    bool itemRect(HTREEITEM item, RECT& rect) const
    {
        // The message reads the item handle from the start of the rectangle it is about to fill,
        // so the handle is copied in as bytes first.
        std::memcpy(&rect, &item, sizeof item);
        return SendMessageW(m_tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&rect)) != 0;
    }

    // Everything the tree answers about rows, against the model.
    void expectRowsAgree(const std::string& step) const
    {
        // Names the step in the output of any check that fails below.
        SCOPED_TRACE(step);
        const std::vector<HTREEITEM> rows = expectedRows();

        std::vector<HTREEITEM> walked;
        // Starts at the first top-level item, not at the first one in the window, so the walk
        // covers rows that are scrolled out of view.
        for (HTREEITEM item = next(TVGN_ROOT, nullptr); item != nullptr;
             item = next(TVGN_NEXTVISIBLE, item))
            walked.push_back(item);
        EXPECT_EQ(walked, rows);
        std::vector<HTREEITEM> backwards;
        // This walk goes upwards from the last row; inserting at the front turns it into row order
        // for the comparison.
        for (HTREEITEM item = next(TVGN_LASTVISIBLE, nullptr); item != nullptr;
             item = next(TVGN_PREVIOUSVISIBLE, item))
            backwards.insert(backwards.begin(), item);
        EXPECT_EQ(backwards, rows);

        // Checks the links between items whether or not they are shown, since it also descends
        // into collapsed nodes. The first and last siblings must answer null for the missing
        // neighbour.
        std::function<void(const std::vector<Node>&, HTREEITEM)> siblings =
            [&](const std::vector<Node>& nodes, HTREEITEM parent)
        {
            EXPECT_EQ(next(TVGN_CHILD, parent), nodes.empty() ? nullptr : nodes.front().handle);
            for (std::size_t i = 0; i < nodes.size(); ++i)
            {
                EXPECT_EQ(next(TVGN_NEXT, nodes[i].handle),
                          i + 1 < nodes.size() ? nodes[i + 1].handle : nullptr);
                EXPECT_EQ(next(TVGN_PREVIOUS, nodes[i].handle),
                          i > 0 ? nodes[i - 1].handle : nullptr);
                EXPECT_EQ(next(TVGN_PARENT, nodes[i].handle), parent);
                siblings(nodes[i].children, nodes[i].handle);
            }
        };
        // Null stands for the root here: asking for its child gives the first top-level item, and
        // top-level items answer null for their parent.
        siblings(m_root, nullptr);

        const HTREEITEM first = next(TVGN_FIRSTVISIBLE, nullptr);
        // The index of the row at the top of the window. For an empty tree the search ends at once
        // and gives 0, which is also the scroll position expected then.
        const auto top = std::find(rows.begin(), rows.end(), first) - rows.begin();
        ASSERT_EQ(first == nullptr, rows.empty());
        SCROLLINFO scroll{sizeof scroll, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(m_tree, SB_VERT, &scroll);
        // The scroll range counts rows from 0, so 20 rows give a maximum of 19. With no rows it
        // stays 0 and does not become -1.
        EXPECT_EQ(scroll.nMax, std::max(static_cast<int>(rows.size()) - 1, 0));
        EXPECT_EQ(scroll.nPos, top);

        for (HTREEITEM item : everyItem())
        {
            const auto row = std::find(rows.begin(), rows.end(), item) - rows.begin();
            RECT rect{};
            // Shown means that no ancestor is collapsed. An item that is merely scrolled out still
            // has a rectangle; one under a collapsed ancestor must be refused.
            const bool shown = row < static_cast<std::ptrdiff_t>(rows.size());
            ASSERT_EQ(itemRect(item, rect), shown);
            if (!shown)
                continue;
            // Measured from the top row: with top at 2, row 5 starts at 48 and row 0 at -32.
            EXPECT_EQ(rect.top, (row - top) * kRowHeight);
            // Rows outside the eleven in the window have no point inside it that could be hit.
            if (row < top || row >= top + 11)
                continue;
            TVHITTESTINFO hit{POINT{150, rect.top + 2}, 0, nullptr};
            SendMessageW(m_tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            EXPECT_EQ(hit.hItem, item);
        }
    }

    HWND m_parent = nullptr;
    HWND m_tree = nullptr;
    std::vector<Node> m_root;
    // Counts upwards even when items are removed, so no two items of a test get the same text.
    int m_made = 0;
};

TEST_F(TreeViewRowsTest, RowsFollowEveryChangeOfTheTree)
{
    struct Step
    {
        const char* what;
        std::function<void(TreeViewRowsTest&)> change;
    };
    // These look the handle up by its current position each time. Once the first group's second
    // rule is deleted, index 1 means the rule that used to be third.
    const auto group = [](TreeViewRowsTest& t, std::size_t i) { return t.m_root[i].handle; };
    const auto rule = [](TreeViewRowsTest& t, std::size_t g, std::size_t r)
    { return t.m_root[g].children[r].handle; };
    // The steps build on each other, so moving or removing one changes what the later ones test.
    // The first six give 2, 5, 9, 10, 11 and 12 rows. The count stays at 12 while a rule in the
    // collapsed second group gains a finding and the expanded state, and becomes 20 when that
    // group opens.
    const Step steps[] = {
        {"filled, all collapsed", [](TreeViewRowsTest&) {}},
        {"a group expanded", [&](TreeViewRowsTest& t) { t.setExpanded(group(t, 0), true); }},
        {"findings of a rule shown",
         [&](TreeViewRowsTest& t) { t.setExpanded(rule(t, 0, 1), true); }},
        {"a finding appended under a shown rule",
         [&](TreeViewRowsTest& t) { t.insert(rule(t, 0, 1), TVI_LAST); }},
        {"a finding put first under a shown rule",
         [&](TreeViewRowsTest& t) { t.insert(rule(t, 0, 1), TVI_FIRST); }},
        {"a finding put after the second", [&](TreeViewRowsTest& t)
         { t.insert(rule(t, 0, 1), t.m_root[0].children[1].children[1].handle); }},
        {"a finding added under a collapsed rule",
         [&](TreeViewRowsTest& t) { t.insert(rule(t, 1, 2), TVI_LAST); }},
        {"the collapsed rule expanded by its state",
         [&](TreeViewRowsTest& t) { t.setExpandedState(rule(t, 1, 2), true); }},
        {"its group expanded", [&](TreeViewRowsTest& t) { t.setExpanded(group(t, 1), true); }},
        {"scrolled down two lines",
         [](TreeViewRowsTest& t)
         {
             // There are 20 rows for a page of eleven, so the view has room to scroll, and the
             // deletions that follow take place in a scrolled tree.
             SendMessageW(t.m_tree, WM_VSCROLL, SB_LINEDOWN, 0);
             SendMessageW(t.m_tree, WM_VSCROLL, SB_LINEDOWN, 0);
         }},
        {"a shown finding in the middle deleted",
         [&](TreeViewRowsTest& t) { t.remove(t.m_root[0].children[1].children[2].handle); }},
        {"an expanded rule with its findings deleted",
         [&](TreeViewRowsTest& t) { t.remove(rule(t, 0, 1)); }},
        {"a hidden finding deleted",
         [&](TreeViewRowsTest& t) { t.remove(t.m_root[0].children[0].children[3].handle); }},
        {"a finding of a collapsed rule made visible",
         [&](TreeViewRowsTest& t) { t.ensureVisible(t.m_root[0].children[0].children[0].handle); }},
        {"scrolled a page down",
         [](TreeViewRowsTest& t) { SendMessageW(t.m_tree, WM_VSCROLL, SB_PAGEDOWN, 0); }},
        {"the first group collapsed",
         [&](TreeViewRowsTest& t) { t.setExpanded(group(t, 0), false); }},
        {"the last finding made the first visible row",
         [](TreeViewRowsTest& t)
         {
             // TVGN_LASTVISIBLE is the last row of the whole tree, not of the window. Selecting
             // with TVGN_FIRSTVISIBLE scrolls without moving the caret. The check then takes the
             // top row the tree reports and measures the rest from it.
             const HTREEITEM last = t.next(TVGN_LASTVISIBLE, nullptr);
             SendMessageW(t.m_tree, TVM_SELECTITEM, TVGN_FIRSTVISIBLE,
                          reinterpret_cast<LPARAM>(last));
         }},
        {"a rule collapsed by its state",
         [&](TreeViewRowsTest& t) { t.setExpandedState(rule(t, 1, 2), false); }},
        {"a group deleted", [&](TreeViewRowsTest& t) { t.remove(group(t, 0)); }},
        {"everything deleted",
         [](TreeViewRowsTest& t)
         {
             // Deleting TVI_ROOT empties the tree. The model is cleared directly, because remove
             // searches for a node and the root has none.
             SendMessageW(t.m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
             t.m_root.clear();
         }},
        {"filled again",
         [](TreeViewRowsTest& t) { t.insert(t.insert(TVI_ROOT, TVI_LAST), TVI_LAST); }},
    };
    for (const Step& step : steps)
    {
        // Checked after each step, because a row list left over from before one change could be
        // hidden again by the next.
        step.change(*this);
        expectRowsAgree(step.what);
    }
}
} // namespace
