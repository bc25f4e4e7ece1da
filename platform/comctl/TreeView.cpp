// The tree view: items in a hierarchy, each row an optional button, an image and
// a label. Layout is fixed by the font and the image list: a row is
// max(font height + 3, image height + 2) pixels high; an item at depth d (roots
// are at depth 0, one level further in with TVS_LINESATROOT) starts at d x indent;
// the button takes the indent before it, the image follows, then a gap of 3 and
// the label, 4 pixels wider than its text.
// TVM_EXPAND sends no notifications; a user's expanding (button, double click,
// keys) sends TVN_ITEMEXPANDING and TVN_ITEMEXPANDED. A click sends NM_CLICK
// before the selection changes; a right click that the parent leaves unanswered
// (NM_RCLICK returns 0) becomes WM_CONTEXTMENU.
#include "Controls.h"

#include <commctrl.h>
#include <gdi/HandleValues.h>
#include <user/ControlState.h>
#include <wcrt.h>

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kDefaultIndent = 19;
constexpr int kImageGap = 3;
constexpr int kLabelPadding = 2;

// Each item is owned by its parent's children vector, so its address stays the same when that
// vector grows or shifts. The raw pointers in the handle map, in the rows and in parent links rely
// on this. The root's null parent is what ends every walk upwards.
struct TreeItem
{
    // A key looked up in TreeState::items, not a pointer in disguise. Code that calls out to the
    // parent window keeps the handle and looks the item up again afterwards.
    HTREEITEM handle = nullptr;
    TreeItem* parent = nullptr;
    std::vector<std::unique_ptr<TreeItem>> children;
    std::wstring text;
    int image = 0;
    int selectedImage = 0;
    // A value above 0 makes an item without children count as having some, for its button and for
    // the cChildren it reports. expand still needs real children.
    int childrenHint = 0; // cChildren
    LPARAM param = 0;
    UINT state = 0;
    // Place among the siblings; renumbered on demand once an insert or a delete in the
    // middle has moved the siblings (childIndexStale of the parent).
    std::size_t index = 0;
    // Speaks of the index values of this item's children, not of its own index, which its parent's
    // flag covers.
    bool childIndexStale = false;
    // Place in the visible rows while the rows of the tree are known and it is shown.
    int row = 0;

    bool expanded() const { return (state & TVIS_EXPANDED) != 0; }
    bool hasChildren() const { return !children.empty() || childrenHint > 0; }
};

// Top-level items point at root inside this struct, so a state must stay at one address while it
// has items.
struct TreeState
{
    // Holds the top-level items. It is neither in the map nor a row, and nextItem answers null
    // rather than reveal it.
    TreeItem root;
    // Handle to item, without ownership. An entry lives from insert until the end of forget,
    // whether the item is shown or not, which makes its size the answer to TVM_GETCOUNT.
    std::unordered_map<std::uintptr_t, TreeItem*> items;
    // The window's style, taken when it is made and whenever it changes: layouts,
    // hit tests and painting ask for it on every row.
    DWORD style = 0;
    // Kept as a handle so that the item is looked up at each use; forget clears it when the item
    // goes.
    HTREEITEM caret = nullptr;
    HTREEITEM dropHighlight = nullptr;
    HIMAGELIST images = nullptr;
    // The images' size, taken when the list is set: every row's layout needs it.
    SIZE imageSize{0, 0};
    HIMAGELIST stateImages = nullptr;
    HFONT font = nullptr;
    int indent = kDefaultIndent;
    int itemHeight = 0; // 0: from the font and the images
    int top = 0;        // index of the first visible row shown
    // CLR_NONE stands for the system's window colour, and in textColor for the system's window
    // text colour; paint picks them at each drawing.
    COLORREF background = CLR_NONE;
    COLORREF textColor = CLR_NONE;
    bool focused = false;
    // The visible rows, kept between messages: every message that asks for rows (hit
    // tests, item rectangles, painting, keys, ensuring an item is visible) would otherwise
    // walk the whole tree. Anything that shows or hides items makes them stale.
    std::vector<TreeItem*> rows;
    bool rowsStale = true;
    // How many rows there are, kept up to date without the rows while the tree is filled;
    // -1 when only rebuilding the rows tells.
    int rowCount = 0;
    // The font's metrics, asked once per font: every row's layout needs them.
    std::optional<TEXTMETRICW> metrics;
};

// Every message asks for its tree's state: the tree asked for last answers without a call
// into the window system. A tree's state is noted when it is made and forgotten when it
// goes, so that a handle used again never finds a state that has gone.
struct LastTree
{
    HWND tree = nullptr;
    TreeState* state = nullptr;
};
LastTree s_lastTree;

// A null window is never answered from the note, whose empty form also holds null. Only a state
// that was found is noted, so a window without one is asked about again each time.
TreeState* stateOf(HWND tree)
{
    if (tree == s_lastTree.tree && tree != nullptr)
        return s_lastTree.state;
    TreeState* state = user::controlState<TreeState>(tree);
    if (state != nullptr)
        s_lastTree = LastTree{tree, state};
    return state;
}

// Gives null for a handle that was never made here or is already forgotten, which is how handles
// from messages are checked before use.
TreeItem* find(TreeState& state, HTREEITEM handle)
{
    auto found = state.items.find(reinterpret_cast<std::uintptr_t>(handle));
    return found != state.items.end() ? found->second : nullptr;
}

// Counts the ancestors below the root: a top-level item's parent has no parent, so the loop ends
// at once with 0, and its child gives 1.
int depthOf(const TreeItem& item)
{
    int depth = 0;
    for (const TreeItem* p = item.parent; p && p->parent; p = p->parent)
        ++depth;
    return depth;
}

// The rows: every item whose ancestors are all expanded, in display order.
void collectVisible(const TreeItem& parent, std::vector<TreeItem*>& rows)
{
    for (const auto& child : parent.children)
    {
        // The size before the push is the place the item is about to take. Items in collapsed
        // branches are not visited and keep an old number, so row may be read only through rowOf.
        child->row = static_cast<int>(rows.size());
        rows.push_back(child.get());
        if (child->expanded())
            collectVisible(*child, rows);
    }
}

// Rebuilds the list only when stale. The result refers to the state's own vector, so it must not
// be relied on across a call that can change the tree.
const std::vector<TreeItem*>& visibleRows(TreeState& state)
{
    if (state.rowsStale)
    {
        state.rows.clear();
        collectVisible(state.root, state.rows);
        state.rowsStale = false;
        state.rowCount = static_cast<int>(state.rows.size());
    }
    return state.rows;
}

// While the count is kept by arithmetic, filling a tree and updating its scroll bar after each
// insert needs no walk over the items. Only a count of -1 forces the rows to be rebuilt.
int rowCount(TreeState& state)
{
    return state.rowCount >= 0 ? state.rowCount : static_cast<int>(visibleRows(state).size());
}

// Whether the children of the item are rows: it is the root, or shown and expanded.
bool showsChildren(const TreeItem& item)
{
    // The loop ends before testing the root, whose own expanded bit is never set. For the root
    // itself it does not run at all and the answer is true.
    for (const TreeItem* p = &item; p->parent; p = p->parent)
        if (!p->expanded())
            return false;
    return true;
}

// The item's own expanded bit plays no part: a collapsed item is still a row when its ancestors
// are open.
bool isShown(const TreeItem& item)
{
    return item.parent == nullptr || showsChildren(*item.parent);
}

// The rows an item's descendants take while it is expanded.
int descendantRows(const TreeItem& item)
{
    // Ignores whether the item itself is expanded, so expand can use it in both directions. With
    // three children, the second expanded and holding two leaves, the sum is 1 + (1 + 2) + 1 = 5.
    int rows = 0;
    for (const auto& child : item.children)
        rows += 1 + (child->expanded() ? descendantRows(*child) : 0);
    return rows;
}

// Something showed or hid rows in a way that only counting them again tells.
void rowsMoved(TreeState& state)
{
    state.rowsStale = true;
    state.rowCount = -1;
}

// Gives -1 for no item or one under a collapsed ancestor. The rows are refreshed before row is
// read, since the stored number is right only for a fresh list.
int rowOf(TreeState& state, const TreeItem* item)
{
    if (item == nullptr || !isShown(*item))
        return -1;
    visibleRows(state);
    return item->row;
}

// Renumbers all siblings in one pass when the flag is set, so that a run of lookups costs one
// walk. The item must have a parent, so the root may not be passed.
std::size_t siblingIndex(const TreeItem& item)
{
    TreeItem& parent = *item.parent;
    if (parent.childIndexStale)
    {
        for (std::size_t i = 0; i < parent.children.size(); ++i)
            parent.children[i]->index = i;
        parent.childIndexStale = false;
    }
    return item.index;
}

[[gnu::noinline]] const TEXTMETRICW& measureFont(HWND tree, TreeState& state)
{
    HDC dc = GetDC(tree);
    HGDIOBJ previous = user::selectControlFont(dc, state.font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The earlier font goes back into the DC before the DC is released, so the control's font is
    // not left selected there.
    SelectObject(dc, previous);
    ReleaseDC(tree, dc);
    state.metrics = metrics;
    return *state.metrics;
}

// Asked for every row laid out: the font is measured once, out of line.
inline const TEXTMETRICW& fontMetrics(HWND tree, TreeState& state)
{
    return state.metrics ? *state.metrics : measureFont(tree, state);
}

int itemHeight(HWND tree, TreeState& state)
{
    // A height set by TVM_SETITEMHEIGHT wins. Otherwise a font 16 high with images 16 high gives
    // max(19, 18) = 19, and images 32 high give 34.
    if (state.itemHeight > 0)
        return state.itemHeight;
    return std::max<int>(fontMetrics(tree, state).tmHeight + 3, state.imageSize.cy + 2);
}

struct RowLayout
{
    int level; // left edge of the image (or label)
    int icon;  // width of the image
    int label; // left edge of the label
    int labelWidth;
};

// Hit tests, item rectangles and painting all take their positions from here, so they agree. With
// lines at the root, indent 19, images 16 wide and an item at depth 1: level is 2 x 19 = 38 and
// label is 38 + 16 + 3 = 57. Five characters of average width 6 make the label 5 x 6 + 4 = 34
// wide.
RowLayout layoutOf(HWND tree, TreeState& state, const TreeItem& item)
{
    RowLayout layout{};
    const int depth = depthOf(item) + (state.style & TVS_LINESATROOT ? 1 : 0);
    layout.level = depth * state.indent;
    layout.icon = state.imageSize.cx;
    layout.label = layout.level + (layout.icon ? layout.icon + kImageGap : 0);
    // The width is reckoned from the font's average character width and not measured, so it costs
    // no DC per row.
    layout.labelWidth =
        static_cast<int>(item.text.size()) * fontMetrics(tree, state).tmAveCharWidth +
        2 * kLabelPadding;
    return layout;
}

// Also the one place that brings top back into range, which is why callers may set it freely
// first. With 30 rows and 10 fitting, top is held to 0..20, while the bar gets the range 0..29 and
// a page of 10.
void updateScrollBar(HWND tree, TreeState& state)
{
    const int rows = rowCount(state);
    RECT client;
    GetClientRect(tree, &client);
    const int height = itemHeight(tree, state);
    // Counts whole rows only; a row cut off at the lower edge is not part of the page, so the last
    // row can be scrolled fully into view.
    const int page = height > 0 ? client.bottom / height : 0;
    state.top = std::clamp(state.top, 0, std::max(rows - page, 0));
    SCROLLINFO info{sizeof(info),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(rows - 1, 0),
                    static_cast<UINT>(std::max(page, 0)),
                    state.top,
                    0};
    SetScrollInfo(tree, SB_VERT, &info, TRUE);
}

// Looks the state up itself instead of taking it, because callers may have sent notifications
// since they fetched theirs. The scroll bar comes first so that painting finds top in range.
void changed(HWND tree)
{
    if (TreeState* state = stateOf(tree))
        updateScrollBar(tree, *state);
    InvalidateRect(tree, nullptr, TRUE);
}

void fillItem(const TreeItem& item, TVITEMW& out, UINT mask)
{
    out.hItem = item.handle;
    // Copies at most cchTextMax - 1 characters and always ends them with a zero: a buffer of 4
    // gets "abc" from "abcdef". Without a buffer or room the text is skipped and the other fields
    // are still filled.
    if (mask & TVIF_TEXT && out.pszText && out.cchTextMax > 0)
    {
        const std::size_t copied =
            std::min(item.text.size(), static_cast<std::size_t>(out.cchTextMax - 1));
        std::copy_n(item.text.begin(), copied, out.pszText);
        out.pszText[copied] = 0;
    }
    if (mask & TVIF_IMAGE)
        out.iImage = item.image;
    if (mask & TVIF_SELECTEDIMAGE)
        out.iSelectedImage = item.selectedImage;
    if (mask & TVIF_PARAM)
        out.lParam = item.param;
    if (mask & TVIF_STATE)
        out.state = item.state & out.stateMask;
    if (mask & TVIF_CHILDREN)
        out.cChildren = item.hasChildren() ? 1 : 0;
}

// Changes only the fields the mask names and does nothing about rows or painting; the caller has
// to compare the expanded bit and repaint.
void applyItem(TreeItem& item, const TVITEMW& in)
{
    // A null text and the callback marker both end up as an empty label; the marker is not a
    // readable string and must not be copied from.
    if (in.mask & TVIF_TEXT)
        item.text = in.pszText && in.pszText != LPSTR_TEXTCALLBACKW ? in.pszText : L"";
    if (in.mask & TVIF_IMAGE)
        item.image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE)
        item.selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_PARAM)
        item.param = in.lParam;
    // Bits outside stateMask stay as they were: state 0x22 with a mask of 0x20 and a new state of
    // 0 becomes 0x02.
    if (in.mask & TVIF_STATE)
        item.state = (item.state & ~in.stateMask) | (in.state & in.stateMask);
    if (in.mask & TVIF_CHILDREN)
        item.childrenHint = in.cChildren;
}

// The form in which items go into notifications. With no item everything is zero, including hItem,
// which tells the parent there is no old or new item. Text is not in the mask, so pszText stays
// null.
TVITEMW describe(const TreeItem* item)
{
    TVITEMW out{};
    if (item)
    {
        out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        out.stateMask = 0xFFFFFFFF;
        fillItem(*item, out, out.mask);
    }
    return out;
}

LRESULT notifyTree(HWND tree, NMTREEVIEWW& info, UINT code)
{
    return user::notifyParent(tree, info.hdr, code);
}

LRESULT notifySimple(HWND tree, UINT code)
{
    NMHDR header{};
    return user::notifyParent(tree, header, code);
}

HTREEITEM insert(HWND tree, TreeState& state, const TVINSERTSTRUCTW& request)
{
    // Null and TVI_ROOT both mean a top-level item. An unknown parent handle makes the insert fail
    // before anything is created.
    TreeItem* parent = request.hParent == nullptr || request.hParent == TVI_ROOT
                           ? &state.root
                           : find(state, request.hParent);
    if (!parent)
        return nullptr;
    auto made = std::make_unique<TreeItem>();
    made->handle = gdi::newHandle<HTREEITEM>();
    made->parent = parent;
    applyItem(*made, request.item);
    // The selected bit belongs to the caret, which only select moves; an item inserted with it
    // would look selected without being the caret.
    made->state &= ~static_cast<UINT>(TVIS_SELECTED);
    auto& siblings = parent->children;
    auto at = siblings.end();
    if (request.hInsertAfter == TVI_FIRST)
        at = siblings.begin();
    else if (request.hInsertAfter == TVI_SORT)
        at = std::find_if(siblings.begin(), siblings.end(),
                          [&](const auto& s)
                          { return _wcsicmp(s->text.c_str(), made->text.c_str()) > 0; });
    else if (request.hInsertAfter != TVI_LAST && request.hInsertAfter != nullptr)
    {
        const TreeItem* after = find(state, request.hInsertAfter);
        // An insert-after handle that is unknown or lies under another parent leaves the place at
        // the end.
        if (after != nullptr && after->parent == parent)
            at = siblings.begin() + static_cast<std::ptrdiff_t>(siblingIndex(*after)) + 1;
    }
    // Read out now because made is empty once it has been moved into the siblings.
    const HTREEITEM handle = made->handle;
    state.items.emplace(reinterpret_cast<std::uintptr_t>(handle), made.get());
    // Worked out before the insert, which invalidates the iterator. Inserting after A in A, B, C
    // gives the new item index 1 at once, while B and C still say 1 and 2 until siblingIndex
    // renumbers them. Appending shifts nobody, so the numbers stay good.
    made->index = static_cast<std::size_t>(at - siblings.begin());
    if (at != siblings.end())
        parent->childIndexStale = true;
    // An item under a collapsed parent is no row: the rows stay as they are.
    if (showsChildren(*parent))
    {
        state.rowsStale = true;
        // A new item has no children yet, so it adds exactly one row even if it arrives with the
        // expanded bit. An unknown count stays unknown.
        if (state.rowCount >= 0)
            ++state.rowCount;
    }
    siblings.insert(at, std::move(made));
    changed(tree);
    return handle;
}

// Works from the leaves up, so the parent window hears of children before the item that held them.
// The handle is erased only after the notification, so the item's data can still be asked for
// while the parent answers.
void forget(HWND tree, TreeState& state, TreeItem& item)
{
    for (auto& child : item.children)
        forget(tree, state, *child);
    NMTREEVIEWW info{};
    info.itemOld = describe(&item);
    notifyTree(tree, info, TVN_DELETEITEMW);
    // A caret that goes with its item is simply cleared; no selection notification is sent for it.
    if (state.caret == item.handle)
        state.caret = nullptr;
    if (state.dropHighlight == item.handle)
        state.dropHighlight = nullptr;
    state.items.erase(reinterpret_cast<std::uintptr_t>(item.handle));
}

BOOL remove(HWND tree, TreeState& state, HTREEITEM handle)
{
    if (handle == nullptr || handle == TVI_ROOT)
    {
        // The items are taken out of the tree before any notification, so a message sent from a
        // handler finds an empty tree. They stay alive in this vector until the function returns.
        std::vector<std::unique_ptr<TreeItem>> all = std::move(state.root.children);
        state.root.children.clear();
        // The old rows point at items about to be destroyed. An empty list with a count of 0 is
        // already correct, so it is not marked stale.
        state.rows.clear();
        state.rowsStale = false;
        state.rowCount = 0;
        for (auto& item : all)
            forget(tree, state, *item);
        state.top = 0;
        changed(tree);
        return TRUE;
    }
    TreeItem* item = find(state, handle);
    if (!item)
        return FALSE;
    // Has to come before the item is unlinked, as it reads the links upwards and downwards. An
    // expanded item with two leaves takes 1 + 2 = 3 rows away; one in a collapsed branch takes
    // none.
    if (isShown(*item))
    {
        state.rowsStale = true;
        if (state.rowCount >= 0)
            state.rowCount -= 1 + (item->expanded() ? descendantRows(*item) : 0);
    }
    TreeItem& parent = *item->parent;
    auto& siblings = parent.children;
    const auto at = siblings.begin() + static_cast<std::ptrdiff_t>(siblingIndex(*item));
    // Takes over ownership so that erasing the slot does not destroy the item; forget still has to
    // describe it and its descendants.
    std::unique_ptr<TreeItem> removed = std::move(*at);
    // Taking out the last sibling leaves the numbers of the others right; any other place shifts
    // those behind it.
    if (at + 1 != siblings.end())
        parent.childIndexStale = true;
    siblings.erase(at);
    forget(tree, state, *removed);
    changed(tree);
    return TRUE;
}

// An item does not count as its own descendant, and no item gives false.
bool isDescendant(const TreeItem* item, const TreeItem* ancestor)
{
    for (const TreeItem* p = item ? item->parent : nullptr; p; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

bool select(HWND tree, HTREEITEM handle, UINT action);

// Returns true only if the item really changed. Any code that is neither TVE_EXPAND nor a toggle
// of a collapsed item means collapse. byUser governs only the two expanding notifications; the
// ones select sends when the caret has to move go out either way.
bool expand(HWND tree, TreeItem& item, UINT code, bool byUser)
{
    const bool expand = code == TVE_EXPAND || (code == TVE_TOGGLE && !item.expanded());
    // Nothing to do, or nothing to show: both end here before the parent is told anything.
    if (expand == item.expanded())
        return false;
    if (expand && item.children.empty())
        return false;
    const HTREEITEM handle = item.handle;
    if (byUser)
    {
        NMTREEVIEWW info{};
        info.action = expand ? TVE_EXPAND : TVE_COLLAPSE;
        info.itemNew = describe(&item);
        // A nonzero answer refuses the change.
        if (notifyTree(tree, info, TVN_ITEMEXPANDINGW))
            return false;
    }
    // The parent may have deleted the item, or the whole tree, while answering, so neither item
    // nor an earlier state pointer is used past this point; the handle is looked up afresh.
    TreeState* state = stateOf(tree);
    TreeItem* still = state ? find(*state, handle) : nullptr;
    if (!still)
        return false;
    if (isShown(*still))
    {
        state->rowsStale = true;
        // Only the descendants' rows come or go, the item's own row stays. Opening an item with
        // five descendant rows turns 20 into 25, closing it turns 25 back into 20.
        if (state->rowCount >= 0)
            state->rowCount += (expand ? 1 : -1) * descendantRows(*still);
    }
    // TVIS_EXPANDEDONCE is set with the first expansion and survives collapsing.
    if (expand)
        still->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    else
        still->state &= ~static_cast<UINT>(TVIS_EXPANDED);
    // The caret must not stay on a row that has just been hidden, so it moves up to the collapsed
    // item. If the parent refuses that change, the collapse still stands and the caret stays where
    // it was.
    if (!expand && isDescendant(find(*state, state->caret), still))
        select(tree, handle, TVC_UNKNOWN);
    changed(tree);
    if (byUser)
    {
        // select may have called the parent again, so state and item are looked up once more
        // before the last notification.
        state = stateOf(tree);
        still = state ? find(*state, handle) : nullptr;
        if (still)
        {
            NMTREEVIEWW info{};
            info.action = expand ? TVE_EXPAND : TVE_COLLAPSE;
            info.itemNew = describe(still);
            notifyTree(tree, info, TVN_ITEMEXPANDEDW);
        }
    }
    return true;
}

// The rows shown move by what the first shown row moved: what stays in view is scrolled
// and only the band it uncovers is painted again.
void scrollRows(HWND tree, TreeState& state, int before)
{
    // Clamps top first, so the distance below is the one really moved; scrolling past either end
    // then moves nothing.
    updateScrollBar(tree, state);
    if (state.top == before)
        return;
    RECT client;
    GetClientRect(tree, &client);
    // Positive moves the picture down: going from top 5 to top 3 with rows 19 high gives (5 - 3) x
    // 19 = 38. A shift of a whole window or more leaves nothing to reuse, so everything is
    // repainted.
    const int dy = (before - state.top) * itemHeight(tree, state);
    if (std::abs(dy) < client.bottom)
        ScrollWindowEx(tree, 0, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    else
        InvalidateRect(tree, nullptr, TRUE);
}

// Does nothing for a null item, a hidden one or a row outside the window, so callers need not
// check. The band follows from the current top, so any scrolling has to be done before the call.
void invalidateRow(HWND tree, TreeState& state, const TreeItem* item)
{
    const int row = rowOf(state, item);
    if (row < 0)
        return;
    RECT client;
    GetClientRect(tree, &client);
    const int height = itemHeight(tree, state);
    const int top = (row - state.top) * height;
    if (top + height <= 0 || top >= client.bottom)
        return;
    const RECT band{0, top, client.right, top + height};
    InvalidateRect(tree, &band, TRUE);
}

// Opens every collapsed ancestor directly, without asking or telling the parent, then scrolls as
// little as possible.
void ensureVisible(HWND tree, TreeState& state, TreeItem& item)
{
    bool expanded = false;
    for (TreeItem* p = item.parent; p && p->parent; p = p->parent)
        if (!p->expanded())
        {
            p->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
            rowsMoved(state);
            expanded = true;
        }
    // Asked only after the ancestors are open; before that a hidden item would give -1.
    const int row = rowOf(state, &item);
    RECT client;
    GetClientRect(tree, &client);
    const int height = itemHeight(tree, state);
    const int page = std::max(height > 0 ? static_cast<int>(client.bottom) / height : 1, 1);
    const int before = state.top;
    // A row above the window becomes the first one, a row below it the last whole one: with top 0
    // and a page of 10, row 12 gives top 12 - 10 + 1 = 3, showing rows 3 to 12.
    if (row < state.top)
        state.top = row;
    else if (row >= state.top + page)
        state.top = row - page + 1;
    // Opening ancestors inserts rows in the middle of the picture, which a plain scroll cannot
    // reproduce, so the whole window is redrawn.
    if (expanded)
        changed(tree);
    else
        scrollRows(tree, state, before);
}

// Moves the caret, with null meaning no selection. Returns false for an unknown handle or when the
// parent refuses. Selecting the current caret again sends nothing and just scrolls it into view.
bool select(HWND tree, HTREEITEM handle, UINT action)
{
    TreeState* state = stateOf(tree);
    if (!state)
        return false;
    TreeItem* next = handle ? find(*state, handle) : nullptr;
    if (handle && !next)
        return false;
    if (state->caret == handle)
    {
        if (next)
            ensureVisible(tree, *state, *next);
        return true;
    }
    NMTREEVIEWW info{};
    info.action = action;
    info.itemOld = describe(find(*state, state->caret));
    info.itemNew = describe(next);
    if (notifyTree(tree, info, TVN_SELCHANGINGW))
        return false;
    // The handler may have destroyed the tree or deleted items, so the state and both items are
    // looked up again. If the new item has gone, the selection ends up empty.
    if (!(state = stateOf(tree)))
        return false;
    TreeItem* old = find(*state, state->caret);
    if (old)
        old->state &= ~static_cast<UINT>(TVIS_SELECTED);
    next = handle ? find(*state, handle) : nullptr;
    state->caret = next ? handle : nullptr;
    if (next)
    {
        next->state |= TVIS_SELECTED;
        ensureVisible(tree, *state, *next);
    }
    // Only the rows of the old and the new caret look different.
    invalidateRow(tree, *state, old);
    invalidateRow(tree, *state, next);
    // Described again so that the parent sees the new item with its selected bit; itemOld keeps
    // the description from before the change.
    info.itemNew = describe(next);
    notifyTree(tree, info, TVN_SELCHANGEDW);
    return true;
}

// Two rounds: the first answers the codes that need no valid item, the second those that start
// from one and give null without it.
HTREEITEM nextItem(TreeState& state, UINT flag, HTREEITEM handle)
{
    TreeItem* item = find(state, handle);
    auto handleOf = [](const TreeItem* found) { return found ? found->handle : nullptr; };
    switch (flag)
    {
    case TVGN_ROOT:
        return state.root.children.empty() ? nullptr : state.root.children.front()->handle;
    case TVGN_CARET:
        return state.caret;
    case TVGN_DROPHILITE:
        return state.dropHighlight;
    case TVGN_FIRSTVISIBLE:
    {
        const std::vector<TreeItem*>& rows = visibleRows(state);
        // top can only lie outside the list when there are no rows, as it is 0 then.
        return state.top < static_cast<int>(rows.size())
                   ? rows[static_cast<std::size_t>(state.top)]->handle
                   : nullptr;
    }
    case TVGN_LASTVISIBLE:
    {
        const std::vector<TreeItem*>& rows = visibleRows(state);
        // The last row of the whole tree, which may well lie below the window's lower edge.
        return rows.empty() ? nullptr : rows.back()->handle;
    }
    case TVGN_CHILD:
    {
        const TreeItem* parent = handle == nullptr || handle == TVI_ROOT ? &state.root : item;
        return parent && !parent->children.empty() ? parent->children.front()->handle : nullptr;
    }
    default:
        break;
    }
    if (!item)
        return nullptr;
    switch (flag)
    {
    case TVGN_PARENT:
        return item->parent == &state.root ? nullptr : handleOf(item->parent);
    case TVGN_NEXT:
    case TVGN_PREVIOUS:
    {
        const auto& siblings = item->parent->children;
        const std::size_t at = siblingIndex(*item);
        if (flag == TVGN_NEXT)
            return at + 1 < siblings.size() ? siblings[at + 1]->handle : nullptr;
        return at > 0 ? siblings[at - 1]->handle : nullptr;
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE:
    {
        // The neighbours are taken from the list of rows, so collapsed branches are skipped and
        // the window's edges do not matter. An item that is itself hidden has no visible
        // neighbour.
        const int row = rowOf(state, item);
        const std::vector<TreeItem*>& rows = visibleRows(state);
        if (row < 0)
            return nullptr;
        if (flag == TVGN_NEXTVISIBLE)
            return row + 1 < static_cast<int>(rows.size())
                       ? rows[static_cast<std::size_t>(row) + 1]->handle
                       : nullptr;
        return row > 0 ? rows[static_cast<std::size_t>(row) - 1]->handle : nullptr;
    }
    default:
        return nullptr;
    }
}

// Writes the item and flags into info as well as returning the handle. A point outside the client
// area gets only its direction flags, which can combine, such as above and to the left.
HTREEITEM hitTest(HWND tree, TreeState& state, TVHITTESTINFO& info)
{
    RECT client;
    GetClientRect(tree, &client);
    info.hItem = nullptr;
    info.flags = 0;
    if (info.pt.y < 0)
        info.flags |= TVHT_ABOVE;
    if (info.pt.y >= client.bottom)
        info.flags |= TVHT_BELOW;
    if (info.pt.x < 0)
        info.flags |= TVHT_TOLEFT;
    if (info.pt.x >= client.right)
        info.flags |= TVHT_TORIGHT;
    if (info.flags)
        return nullptr;
    const std::vector<TreeItem*>& rows = visibleRows(state);
    const int height = itemHeight(tree, state);
    // With top 3 and rows 19 high, y = 45 is in row 3 + 45 / 19 = 5.
    const int row = state.top + info.pt.y / std::max(height, 1);
    if (row >= static_cast<int>(rows.size()))
    {
        info.flags = TVHT_NOWHERE;
        return nullptr;
    }
    TreeItem& item = *rows[static_cast<std::size_t>(row)];
    const RowLayout layout = layoutOf(tree, state, item);
    const int x = info.pt.x;
    // An item at level 0 has no indent before it to hold a button, as happens to roots without
    // TVS_LINESATROOT.
    const bool button =
        state.style & TVS_HASBUTTONS && item.hasChildren() && layout.level >= state.indent;
    // With level 38 and indent 19, x from 19 to 37 is the button and anything left of it is
    // indent. The gap between image and label counts as the image, so there is no dead strip
    // between them.
    if (x < layout.level)
        info.flags =
            button && x >= layout.level - state.indent ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    else if (x < layout.level + layout.icon)
        info.flags = TVHT_ONITEMICON;
    else if (x >= layout.label && x < layout.label + layout.labelWidth)
        info.flags = TVHT_ONITEMLABEL;
    else
        info.flags = x < layout.label ? TVHT_ONITEMICON : TVHT_ONITEMRIGHT;
    info.hItem = item.handle;
    return item.handle;
}

BOOL itemRect(HWND tree, TreeState& state, RECT& rect, bool textOnly)
{
    HTREEITEM handle{};
    // The caller passes the handle in the first bytes of the rectangle that will take the answer.
    // It is copied out bytewise because a RECT need not be aligned for a handle.
    std::memcpy(&handle, &rect, sizeof handle);
    TreeItem* item = find(state, handle);
    if (!item)
        return FALSE;
    const int row = rowOf(state, item);
    // Hidden items have no rectangle and leave the caller's untouched. Rows scrolled out of the
    // window do have one, with a top that may be negative or below the client area.
    if (row < 0)
        return FALSE;
    const int height = itemHeight(tree, state);
    RECT client;
    GetClientRect(tree, &client);
    const int top = (row - state.top) * height;
    if (textOnly)
    {
        const RowLayout layout = layoutOf(tree, state, *item);
        rect = RECT{layout.label, top, layout.label + layout.labelWidth, top + height};
    }
    else
        rect = RECT{0, top, client.right, top + height};
    return TRUE;
}

// Draws into the given DC if there is one; only without it does BeginPaint supply the DC, and only
// then is EndPaint due at the end.
void paint(HWND tree, TreeState& state, HDC given)
{
    PAINTSTRUCT ps{};
    HDC dc = given ? given : BeginPaint(tree, &ps);
    RECT client;
    GetClientRect(tree, &client);
    // The system's window brush when no colour is set: no brush made for every paint.
    if (state.background == CLR_NONE)
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    else
    {
        HBRUSH backBrush = CreateSolidBrush(state.background);
        FillRect(dc, &client, backBrush);
        DeleteObject(backBrush);
    }
    HGDIOBJ previous = user::selectControlFont(dc, state.font);
    SetBkMode(dc, TRANSPARENT);
    const std::vector<TreeItem*>& rows = visibleRows(state);
    const int height = std::max(itemHeight(tree, state), 1);
    const bool showCaret = state.focused || (state.style & TVS_SHOWSELALWAYS);
    // Rows outside the clip would draw nothing.
    RECT clip{};
    GetClipBox(dc, &clip);
    const int bottom = std::min(client.bottom, clip.bottom);
    // Starts at the first row the clip touches: with top 3, a clip from y = 40 and rows 19 high,
    // that is 3 + 40 / 19 = row 5, which begins at y = 38.
    for (int row = state.top + std::max(static_cast<int>(clip.top), 0) / height;
         row < static_cast<int>(rows.size()); ++row)
    {
        const int top = (row - state.top) * height;
        if (top >= bottom)
            break;
        const TreeItem& item = *rows[static_cast<std::size_t>(row)];
        const RowLayout layout = layoutOf(tree, state, item);
        // The caret loses its highlight while the tree is without focus, unless TVS_SHOWSELALWAYS
        // is set. Another item that carries the selected bit is marked regardless.
        const bool marked =
            (item.state & TVIS_SELECTED) && (item.handle != state.caret || showCaret);
        if (state.images)
            ImageList_Draw(state.images,
                           item.handle == state.caret ? item.selectedImage : item.image, dc,
                           layout.level, top + (height - state.imageSize.cy) / 2, ILD_NORMAL);
        RECT label{layout.label, top, layout.label + layout.labelWidth, top + height};
        if (marked)
            FillRect(dc, &label, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, marked ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                : (state.textColor == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT)
                                                               : state.textColor));
        RECT text{label.left + kLabelPadding, top, label.right, top + height};
        DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &text,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    SelectObject(dc, previous);
    if (!given)
        EndPaint(tree, &ps);
}

// The parent sees every key first and swallows it with a nonzero answer. The state is fetched only
// afterwards, since the handler may have destroyed the tree.
void keyDown(HWND tree, WPARAM key)
{
    NMTVKEYDOWN info{};
    info.wVKey = static_cast<WORD>(key);
    if (user::notifyParent(tree, info.hdr, TVN_KEYDOWN))
        return;
    TreeState* current = stateOf(tree);
    if (!current)
        return;
    TreeItem* caret = find(*current, current->caret);
    const std::vector<TreeItem*>& rows = visibleRows(*current);
    HTREEITEM target = nullptr;
    switch (key)
    {
    case VK_UP:
        // Without a caret, up and down both start at the first row.
        target = caret ? nextItem(*current, TVGN_PREVIOUSVISIBLE, caret->handle)
                       : (rows.empty() ? nullptr : rows.front()->handle);
        break;
    case VK_DOWN:
        target = caret ? nextItem(*current, TVGN_NEXTVISIBLE, caret->handle)
                       : (rows.empty() ? nullptr : rows.front()->handle);
        break;
    case VK_HOME:
        target = rows.empty() ? nullptr : rows.front()->handle;
        break;
    case VK_END:
        target = rows.empty() ? nullptr : rows.back()->handle;
        break;
    case VK_LEFT:
        // Left first closes an open caret item and only on the next press goes to its parent; a
        // closed top-level item stays put. Right mirrors this by opening first and then stepping
        // to the first child.
        if (caret && caret->expanded())
            expand(tree, *caret, TVE_COLLAPSE, true);
        else if (caret && caret->parent != &current->root)
            target = caret->parent->handle;
        break;
    case VK_RIGHT:
        if (caret && !caret->children.empty())
        {
            if (!caret->expanded())
                expand(tree, *caret, TVE_EXPAND, true);
            else
                target = caret->children.front()->handle;
        }
        break;
    case VK_RETURN:
        notifySimple(tree, NM_RETURN);
        break;
    default:
        break;
    }
    if (target)
        select(tree, target, TVC_BYKEYBOARD);
}

void click(HWND tree, LPARAM lParam, bool right)
{
    // Taking the focus sends messages to the parent, so it comes before the state is fetched and
    // the point is tested.
    if (GetFocus() != tree)
        SetFocus(tree);
    TreeState* state = stateOf(tree);
    if (!state)
        return;
    TVHITTESTINFO hit{POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0, nullptr};
    const HTREEITEM item = hitTest(tree, *state, hit);
    if (!right && item && hit.flags & TVHT_ONITEMBUTTON)
    {
        // The handle comes straight from the rows, so it is known to be in the map. A press on the
        // button ends here: no NM_CLICK is sent and select is not asked for the clicked row.
        expand(tree, *find(*state, item), TVE_TOGGLE, true);
        return;
    }
    POINT screen = hit.pt;
    ClientToScreen(tree, &screen);
    // Once the movement counts as a drag, this is no click: nothing is sent and the selection
    // stays.
    if (DragDetect(tree, screen))
        return;
    if (right)
    {
        // The parent may destroy the tree while handling the notification, so the window is
        // checked before it is sent anything more.
        if (!notifySimple(tree, NM_RCLICK) && IsWindow(tree))
        {
            POINT at;
            GetCursorPos(&at);
            SendMessageW(tree, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree),
                         MAKELPARAM(at.x, at.y));
        }
        return;
    }
    // A nonzero answer to NM_CLICK keeps the selection as it is.
    if (notifySimple(tree, NM_CLICK) || !IsWindow(tree))
        return;
    // TVHT_ONITEM covers image and label. With full row selection the space right of the label
    // counts too, but the indent does not.
    const bool onRow = state->style & TVS_FULLROWSELECT
                           ? hit.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT)
                           : hit.flags & TVHT_ONITEM;
    if (item && onRow)
        select(tree, item, TVC_BYMOUSE);
}

// Takes any top, even a negative one or one past the end; scrollRows clamps it before it works out
// the distance.
void scrollTo(HWND tree, TreeState& state, int top)
{
    const int before = state.top;
    state.top = top;
    scrollRows(tree, state, before);
}
} // namespace

namespace comctl
{
LRESULT CALLBACK TreeViewProc(HWND tree, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
    {
        TreeState* made = user::createControlState<TreeState>(tree);
        // Read here once and afterwards only from WM_STYLECHANGED. WM_NCCREATE then still goes on
        // to DefWindowProcW, which the window needs to be set up.
        made->style = static_cast<DWORD>(GetWindowLongPtrW(tree, GWL_STYLE));
        s_lastTree = LastTree{tree, made};
    }
    TreeState* state = stateOf(tree);
    if (!state)
        return DefWindowProcW(tree, message, wParam, lParam);
    switch (message)
    {
    case WM_DESTROY:
        // The items go while the window and its state still exist, so the parent gets its
        // TVN_DELETEITEM for each; the state itself lives on until WM_NCDESTROY.
        remove(tree, *state, TVI_ROOT);
        return 0;
    case WM_NCDESTROY:
        // Forgotten before the state is destroyed, so stateOf cannot hand out a dangling pointer.
        // The note is left alone if it belongs to another tree.
        if (s_lastTree.tree == tree)
            s_lastTree = LastTree{};
        user::destroyControlState<TreeState>(tree);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        // Must come before changed, which asks for the row height and would otherwise get that of
        // the old font.
        state->metrics.reset();
        changed(tree);
        return 0;
    case WM_STYLECHANGED:
        // Changes of the extended style arrive by the same message and are passed over.
        if (wParam == static_cast<WPARAM>(GWL_STYLE))
            state->style = reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew;
        break;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_SIZE:
        updateScrollBar(tree, *state);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state->focused = message == WM_SETFOCUS;
        InvalidateRect(tree, nullptr, TRUE);
        notifySimple(tree, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        click(tree, lParam, message == WM_RBUTTONDOWN);
        return 0;
    case WM_LBUTTONDBLCLK:
    {
        TVHITTESTINFO hit{POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, 0, nullptr};
        const HTREEITEM item = hitTest(tree, *state, hit);
        // The toggle applies anywhere on the row, not just to the label, unless the parent answers
        // nonzero. State and item are looked up after the notification because either may have
        // gone.
        if (!notifySimple(tree, NM_DBLCLK) && item && (state = stateOf(tree)))
            if (TreeItem* found = find(*state, item))
                expand(tree, *found, TVE_TOGGLE, true);
        return 0;
    }
    case WM_KEYDOWN:
        keyDown(tree, wParam);
        return 0;
    case WM_VSCROLL:
    {
        RECT client;
        GetClientRect(tree, &client);
        const int page =
            std::max(static_cast<int>(client.bottom) / std::max(itemHeight(tree, *state), 1), 1);
        int top = state->top;
        switch (LOWORD(wParam))
        {
        case SB_LINEUP:
            --top;
            break;
        case SB_LINEDOWN:
            ++top;
            break;
        case SB_PAGEUP:
            top -= page;
            break;
        case SB_PAGEDOWN:
            top += page;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            top = static_cast<short>(HIWORD(wParam));
            break;
        default:
            return 0;
        }
        scrollTo(tree, *state, top);
        return 0;
    }
    case WM_MOUSEWHEEL:
        // One notch of 120 moves three rows, upwards for a positive delta. Multiplying before
        // dividing lets finer wheels work: a delta of 40 gives 3 x 40 / 120 = 1 row, while one
        // below 40 gives none.
        scrollTo(tree, *state, state->top - 3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        return 0;
    case TVM_INSERTITEMW:
        return reinterpret_cast<LRESULT>(
            insert(tree, *state, *reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)));
    case TVM_DELETEITEM:
        return remove(tree, *state, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND:
    {
        TreeItem* item = find(*state, reinterpret_cast<HTREEITEM>(lParam));
        // The mask keeps just the collapse and expand bits, so further flags in wParam have no
        // effect.
        return item && expand(tree, *item, static_cast<UINT>(wParam) & TVE_TOGGLE, false) ? TRUE
                                                                                          : FALSE;
    }
    case TVM_GETITEMRECT:
        return lParam ? itemRect(tree, *state, *reinterpret_cast<RECT*>(lParam), wParam != 0)
                      : FALSE;
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(state->items.size());
    case TVM_GETINDENT:
        return state->indent;
    case TVM_SETINDENT:
        state->indent = std::max(static_cast<int>(wParam), 0);
        changed(tree);
        return 0;
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? state->stateImages
                                                               : state->images);
    case TVM_SETIMAGELIST:
    {
        HIMAGELIST& slot = wParam == TVSIL_STATE ? state->stateImages : state->images;
        const HIMAGELIST previous = slot;
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        if (wParam != TVSIL_STATE)
        {
            int cx = 0, cy = 0;
            // Without a list the size is 0 x 0, so layoutOf leaves out both the image and its gap.
            // The state image list does not enter into the layout.
            if (slot != nullptr)
                ImageList_GetIconSize(slot, &cx, &cy);
            state->imageSize = SIZE{cx, cy};
        }
        changed(tree);
        return reinterpret_cast<LRESULT>(previous);
    }
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(
            nextItem(*state, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM:
    {
        const auto item = reinterpret_cast<HTREEITEM>(lParam);
        if (wParam == TVGN_CARET)
            return select(tree, item, TVC_UNKNOWN) ? TRUE : FALSE;
        if (wParam == TVGN_DROPHILITE)
        {
            // The old target loses its bit before the new one gets it, so the highlight moves
            // rather than spreads. An unknown or null handle just clears it and still returns
            // TRUE.
            if (TreeItem* old = find(*state, state->dropHighlight))
                old->state &= ~static_cast<UINT>(TVIS_DROPHILITED);
            state->dropHighlight = find(*state, item) ? item : nullptr;
            if (TreeItem* now = find(*state, state->dropHighlight))
                now->state |= TVIS_DROPHILITED;
            InvalidateRect(tree, nullptr, TRUE);
            return TRUE;
        }
        if (wParam == TVGN_FIRSTVISIBLE)
        {
            // A hidden item is refused here and its ancestors are not opened, unlike with
            // TVM_ENSUREVISIBLE. Near the end of the tree the clamp may keep the item from
            // reaching the top.
            const int row = rowOf(*state, find(*state, item));
            if (row < 0)
                return FALSE;
            scrollTo(tree, *state, row);
            return TRUE;
        }
        return FALSE;
    }
    case TVM_GETVISIBLECOUNT:
    {
        RECT client;
        GetClientRect(tree, &client);
        // How many whole rows fit in the window, whatever number of rows the tree has.
        return client.bottom / std::max(itemHeight(tree, *state), 1);
    }
    case TVM_HITTEST:
        return reinterpret_cast<LRESULT>(
            lParam ? hitTest(tree, *state, *reinterpret_cast<TVHITTESTINFO*>(lParam)) : nullptr);
    case TVM_ENSUREVISIBLE:
        if (TreeItem* item = find(*state, reinterpret_cast<HTREEITEM>(lParam)))
        {
            ensureVisible(tree, *state, *item);
            return TRUE;
        }
        return FALSE;
    case TVM_SETITEMHEIGHT:
    {
        const int previous = itemHeight(tree, *state);
        // Read as a signed 16-bit value, so 0xFFFF becomes -1. Zero and below bring back the
        // height from font and images, as itemHeight honours only positive values.
        state->itemHeight = static_cast<int>(static_cast<short>(LOWORD(wParam)));
        changed(tree);
        return previous;
    }
    case TVM_GETITEMHEIGHT:
        return itemHeight(tree, *state);
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR:
    {
        COLORREF& slot = message == TVM_SETBKCOLOR ? state->background : state->textColor;
        const COLORREF previous = slot;
        slot = static_cast<COLORREF>(lParam);
        InvalidateRect(tree, nullptr, TRUE);
        return static_cast<LRESULT>(previous);
    }
    case TVM_GETBKCOLOR:
        return static_cast<LRESULT>(state->background);
    case TVM_GETTEXTCOLOR:
        return static_cast<LRESULT>(state->textColor);
    case TVM_GETITEMSTATE:
    {
        const TreeItem* item = find(*state, reinterpret_cast<HTREEITEM>(wParam));
        return item ? static_cast<LRESULT>(item->state & lParam) : 0;
    }
    case TVM_GETITEMW:
    {
        auto* request = reinterpret_cast<TVITEMW*>(lParam);
        const TreeItem* item = request ? find(*state, request->hItem) : nullptr;
        if (!item)
            return FALSE;
        fillItem(*item, *request, request->mask);
        return TRUE;
    }
    case TVM_SETITEMW:
    {
        const auto* request = reinterpret_cast<const TVITEMW*>(lParam);
        TreeItem* item = request ? find(*state, request->hItem) : nullptr;
        if (!item)
            return FALSE;
        // The message may change the expanded bit along with anything else. Then rows appear or
        // vanish and have to be counted again; otherwise repainting the item's own row is enough.
        const bool wasExpanded = item->expanded();
        applyItem(*item, *request);
        if (item->expanded() != wasExpanded)
        {
            rowsMoved(*state);
            changed(tree);
        }
        else
            invalidateRow(tree, *state, item);
        return TRUE;
    }
    case WM_ERASEBKGND:
        // paint fills the background itself, so erasing is reported as done and the window does
        // not flash between the two.
        return 1;
    case WM_PAINT:
        paint(tree, *state, reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcW(tree, message, wParam, lParam);
}
} // namespace comctl
