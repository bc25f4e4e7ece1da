/*
 * Turns mouse, keyboard and tooltip activity on the tree into events on the owner, and lets
 * several items carry the selected look although the tree view has one caret. That mark is the
 * TVIS_SELECTED state bit: WindowProc lists items that receive it by message, and
 * ClearItemSelection works from the list. A sink may close the pane during an event, so handlers
 * test m_hWnd before using the window again. A right click stores the item and the menu answers
 * that the menu and the zoom command later read. Painting goes through a memory bitmap, where
 * coloured labels are drawn over the tree's own text.
 */
#include "CQELTreeCtrl.h"

#include "PaneDialogOwner.h"

#include <afxwin.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <utility>
#include <vector>

namespace
{
// The answer to a tooltip request: the add-in shows its own tip, the tree none.
constexpr int kTooltipTextLimit = 80;

// Shows the wait cursor while the handler runs.
class WaitCursor
{
public:
    WaitCursor() : m_previous(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_previous); }
    // A copy would put the old cursor back twice, the first time while the handler still runs.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_previous;
};

// Events carry the handle as a 64-bit number. In a 32-bit process the value is sign-extended, so
// 0x80000000 becomes 0xFFFFFFFF80000000, and casting it back to a handle gives the same item. A
// null handle gives 0, the value the space key also reports for no item.
LONGLONG ItemValue(HTREEITEM item)
{
    return static_cast<LONGLONG>(reinterpret_cast<std::intptr_t>(item));
}
} // namespace

BEGIN_MESSAGE_MAP(CQELTreeCtrl, CTreeCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_CONTEXTMENU()
ON_WM_PAINT()
ON_COMMAND(CQELTreeCtrl::kZoomCommand, OnZoomSelection)
ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClick)
ON_NOTIFY_REFLECT_EX(NM_RCLICK, OnRightClick)
ON_NOTIFY_REFLECT_EX(TVN_ITEMEXPANDINGW, OnItemExpanding)
// Tool ids are item handles, so any id.
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFF, OnToolTipText)
END_MESSAGE_MAP()

void CQELTreeCtrl::PreSubclassWindow()
{
    CTreeCtrl::PreSubclassWindow();
    // Makes MFC ask OnToolHitTest which tool lies under the mouse; without it neither that method
    // nor the tooltip text handler would be reached through MFC's tooltips.
    EnableToolTips(TRUE);
}

// Reads the cursor because the click notifications arrive with a plain NMHDR, which holds no
// position.
HTREEITEM CQELTreeCtrl::HitAtCursor(UINT* flags) const
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    return HitTest(point, flags);
}

BOOL CQELTreeCtrl::IsMarked(HTREEITEM item) const
{
    return (GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED) != 0;
}

LRESULT CQELTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == TVM_SETITEMW && lParam != 0)
    {
        const auto& item = *reinterpret_cast<const TVITEMW*>(lParam);
        // Both mask and state must hold the bit, so clearing is not listed: mask 2 with state 2
        // gives 2 and is recorded, mask 2 with state 0 gives 0 and is not.
        if ((item.mask & TVIF_STATE) != 0 && (item.stateMask & item.state & TVIS_SELECTED) != 0)
            m_marked.push_back(item.hItem);
    }
    else if (message == TVM_DELETEITEM &&
             (lParam == 0 || lParam == reinterpret_cast<LPARAM>(TVI_ROOT)))
    {
        // A null handle or TVI_ROOT deletes the whole tree, after which the listed handles name no
        // item.
        m_marked.clear();
    }
    return CTreeCtrl::WindowProc(message, wParam, lParam);
}

void CQELTreeCtrl::ClearItemSelection()
{
    // Called on every click: only the items that can carry the mark are looked at, not
    // every visible row of a tree that may hold thousands of findings. Taken out of the
    // member while it is worked through, so that a clearing the items' messages start
    // inside finds its own.
    std::vector<HTREEITEM> candidates = std::exchange(m_clearing, {});
    // Two buffers take turns: the list comes out, and the empty one from m_clearing becomes the
    // new m_marked, which collects marks set while the loop runs. Both keep their capacity, so
    // repeated clicks rarely allocate.
    candidates.swap(m_marked);
    // The caret is most often the item marked last: each item is looked at once.
    if (const HTREEITEM caret = GetSelectedItem())
        candidates.push_back(caret);
    // Sorting brings repeats together so that unique can drop them: B, A, B becomes A, B, B and
    // then A, B.
    std::ranges::sort(candidates);
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const HTREEITEM item : candidates)
    {
        if (!IsMarked(item))
            continue;
        // The rectangle itself is not used. GetItemRect fails for an item inside a collapsed
        // branch, and such an item goes back on the list so that a later clearing still finds it.
        CRect rect;
        if (GetItemRect(item, &rect, FALSE))
            SetItemState(item, 0, TVIS_SELECTED);
        else
            m_marked.push_back(item);
    }
    candidates.clear();
    m_clearing = std::move(candidates);
}

void CQELTreeCtrl::SelectRange(HTREEITEM first, HTREEITEM last)
{
    // The caret first: moving it takes the tree view's mark off the old caret.
    SelectItem(last);
    // The walk turns inside on at one end and off at the other, whichever comes first. With rows
    // A, B, C, D and a range from C to A, it turns on at A, B is marked as inside, C is marked as
    // an end and turns it off, and D is unmarked. If both ends are the same item it never turns
    // on. Both ends must be visible rows for the range to close.
    bool inside = false;
    for (HTREEITEM item = GetRootItem(); item != nullptr; item = GetNextVisibleItem(item))
    {
        const bool end = item == first || item == last;
        const bool marked = inside || end;
        if (end)
            inside = !inside && first != last;
        SetItemState(item, marked ? TVIS_SELECTED : 0, TVIS_SELECTED);
    }
}

// A later colour for the same item replaces the earlier one. No repaint is requested here; the
// colour shows when the row is next painted.
void CQELTreeCtrl::SetItemColor(HTREEITEM item, COLORREF colour)
{
    m_itemColours[item] = colour;
}

INT_PTR CQELTreeCtrl::OnToolHitTest(CPoint point, TOOLINFOW* info) const
{
    UINT flags = 0;
    const HTREEITEM item = HitTest(point, &flags);
    if (item == nullptr || (flags & TVHT_ONITEMLABEL) == 0)
        return -1;
    // A 64-bit handle is cut to 32 bits here, so the id only tells tools apart. OnToolTipText
    // therefore finds the item again from the mouse position instead of casting the id back.
    const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(item));
    info->hwnd = m_hWnd;
    info->uId = id;
    info->uFlags = 0;
    ::GetClientRect(m_hWnd, &info->rect);
    // The callback value makes the tooltip ask for its text with TTN_NEEDTEXT, which is what
    // brings control to OnToolTipText.
    info->lpszText = LPSTR_TEXTCALLBACKW;
    return static_cast<INT_PTR>(id);
}

void CQELTreeCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    const HTREEITEM item = HitTest(point);
    // Control and Shift clicks on an item end here without the default handling, so they move
    // neither caret nor mark. A Control click beside the items still goes to the tree view.
    if ((flags & MK_CONTROL) != 0)
    {
        if (item != nullptr)
        {
            m_lastHit = item;
            return;
        }
        CTreeCtrl::OnLButtonDown(flags, point);
        return;
    }
    if ((flags & MK_SHIFT) != 0)
    {
        if (item != nullptr)
            m_lastHit = item;
        if (m_anchor == nullptr)
            m_anchor = GetSelectedItem();
        return;
    }
    if (item != nullptr)
    {
        m_lastHit = item;
        // Focusing the focused tree changes nothing.
        if (::GetFocus() != m_hWnd)
            SetFocus();
        // Clearing has to come before the new mark, or it would take that mark off again. The
        // event fires before the default handling, so the sink sees the item marked while the
        // caret may still be on the old one.
        ClearItemSelection();
        m_anchor = nullptr;
        SetItemState(item, TVIS_SELECTED, TVIS_SELECTED);
        if (m_owner != nullptr)
            m_owner->FireOnTreeSelectChange(ItemValue(item));
        // A sink may have closed the pane.
        if (m_hWnd == nullptr)
            return;
    }
    CTreeCtrl::OnLButtonDown(flags, point);
}

BOOL CQELTreeCtrl::OnClick(NMHDR*, LRESULT* result)
{
    const WaitCursor wait;
    if (const HTREEITEM item = HitAtCursor(nullptr))
        m_lastHit = item;
    *result = 0;
    // TRUE keeps the notification from the parent, and the zero result lets the tree view carry on
    // with its own processing.
    return TRUE;
}

BOOL CQELTreeCtrl::OnRightClick(NMHDR*, LRESULT* result)
{
    const WaitCursor wait;
    *result = 0;
    // A right click that stops early must not leave an earlier click's menu to the
    // context-menu message that follows it.
    m_menuAllowed = m_selectInstead = m_zoomDisabled = 0;
    m_contextItem = nullptr;
    UINT flags = 0;
    const HTREEITEM item = HitAtCursor(&flags);
    if (item != nullptr)
        m_lastHit = item;
    // HitTest also returns an item for the indent, the expand button and the space right of the
    // label; TVHT_ONITEM accepts just icon, label and state icon.
    if (item == nullptr || (flags & TVHT_ONITEM) == 0)
        return TRUE;
    int image = 0;
    int selectedImage = 0;
    GetItemImage(item, image, selectedImage);
    if (image == kNoMenuImage)
        return TRUE;
    if (m_owner != nullptr)
        m_owner->FireOnRemoveTooltipIrrespectiveOfSelection();
    if (m_hWnd == nullptr || ItemHasChildren(item))
        return TRUE;
    // Right-clicking an item that is already marked keeps a multiple marking intact; an unmarked
    // one replaces it.
    if (!IsMarked(item))
    {
        ClearItemSelection();
        SelectItem(item);
    }
    // Each visible marked item needs a parent and a grandparent. With the root at level 0, a mark
    // at level 1 has the root as parent and no grandparent, so the menu is refused; level 2
    // passes.
    for (HTREEITEM marked = GetRootItem(); marked != nullptr; marked = GetNextVisibleItem(marked))
        if (IsMarked(marked))
        {
            const HTREEITEM parent = GetParentItem(marked);
            if (parent == nullptr || GetParentItem(parent) == nullptr)
                return TRUE;
        }
    wchar_t failed[256] = {};
    ::LoadStringW(AfxGetResourceHandle(), kFailedGroupTextId, failed,
                  static_cast<int>(std::size(failed)));
    // The menu is offered just when the first root's label contains the loaded text. If the string
    // cannot be loaded, the buffer stays empty and the menu is refused.
    if (failed[0] == 0 || GetItemText(GetRootItem()).Find(failed) < 0)
        return TRUE;
    // Stored before the event, so GetContextItem already names this item while the sink runs.
    m_contextItem = item;
    // These defaults mean no menu when there is no owner or the sink leaves them alone. They reach
    // the members only if the window survives the event.
    BOOL selectInstead = FALSE;
    BOOL menuAllowed = FALSE;
    BOOL zoomDisabled = FALSE;
    if (m_owner != nullptr)
        m_owner->FireBeforeRMBMenuDisplay(ItemValue(item), &selectInstead, &menuAllowed,
                                          &zoomDisabled);
    // Answered here: the tree view is not to raise the context-menu message as well,
    // which would offer the menu a second time.
    *result = 1;
    if (m_hWnd == nullptr)
        return TRUE;
    m_selectInstead = selectInstead;
    m_menuAllowed = menuAllowed;
    m_zoomDisabled = zoomDisabled;
    if (m_selectInstead != 0)
    {
        SetItemState(item, TVIS_SELECTED, TVIS_SELECTED);
        if (m_owner != nullptr)
            m_owner->FireOnTreeSelectChange(ItemValue(item));
        return TRUE;
    }
    CPoint screen;
    ::GetCursorPos(&screen);
    ShowContextMenu(screen);
    return TRUE;
}

void CQELTreeCtrl::OnContextMenu(CWnd*, CPoint point)
{
    ShowContextMenu(point);
}

// Serves both the right click and the context-menu message, and obeys the answers stored by the
// latest right click.
void CQELTreeCtrl::ShowContextMenu(CPoint screen)
{
    if (m_menuAllowed == 0)
        return;
    CMenu menu;
    if (!menu.LoadMenu(kContextMenuId))
        return;
    if (CMenu* popup = menu.GetSubMenu(0))
    {
        popup->EnableMenuItem(kZoomCommand,
                              MF_BYCOMMAND | (m_zoomDisabled != 0 ? MF_GRAYED : MF_ENABLED));
        // The choice arrives as a command message to this window and from there at
        // OnZoomSelection, which is why the item is kept in m_contextItem and not passed along.
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    }
}

void CQELTreeCtrl::OnZoomSelection()
{
    if (m_owner != nullptr)
        m_owner->FireOnZoomSelection(ItemValue(m_contextItem));
}

void CQELTreeCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_UP || key == VK_DOWN)
    {
        // Shift with an arrow is swallowed: no caret move and no event.
        if (::GetKeyState(VK_SHIFT) < 0)
            return;
        const HTREEITEM caret = GetSelectedItem();
        const HTREEITEM next = caret == nullptr ? nullptr
                               : key == VK_UP   ? GetPrevVisibleItem(caret)
                                                : GetNextVisibleItem(caret);
        if (next == nullptr)
            return;
        SelectItem(next);
        if (m_owner != nullptr)
            m_owner->FireOnTreeSelectChange(ItemValue(next));
        // The caret has already moved; passing the key on would move it a second row.
        return;
    }
    if (key == VK_SPACE)
    {
        m_anchor = nullptr;
        ClearItemSelection();
        // Zero tells the sink that no item is chosen.
        if (m_owner != nullptr)
            m_owner->FireOnTreeSelectChange(0);
        if (m_hWnd == nullptr)
            return;
    }
    CTreeCtrl::OnKeyDown(key, repeat, flags);
}

void CQELTreeCtrl::OnMouseMove(UINT flags, CPoint point)
{
    UINT hitFlags = 0;
    const HTREEITEM item = HitTest(point, &hitFlags);
    const bool offItem = item == nullptr || (hitFlags & TVHT_ONITEM) == 0;
    // The last hit item is set by clicks as well as by tooltips, so after a tooltip was requested,
    // moving to any item other than that one also removes the tip.
    const bool leftTooltipItem =
        m_tooltipRequested != 0 && m_lastHit != nullptr && item != m_lastHit;
    if (offItem || leftTooltipItem)
    {
        if (m_owner != nullptr)
            m_owner->FireOnRemoveTooltip();
        if (m_hWnd == nullptr)
            return;
    }
    CTreeCtrl::OnMouseMove(flags, point);
}

BOOL CQELTreeCtrl::OnItemExpanding(NMHDR*, LRESULT* result)
{
    *result = 0;
    // The zero result allows the expansion, and TRUE keeps the notification from the parent.
    return TRUE;
}

BOOL CQELTreeCtrl::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    const UINT_PTR tool = header->idFrom;
    if (tool == 0)
        return FALSE;
    const bool wide = header->code == TTN_NEEDTEXTW;
    const UINT toolFlags = wide ? reinterpret_cast<NMTTDISPINFOW*>(header)->uFlags
                                : reinterpret_cast<NMTTDISPINFOA*>(header)->uFlags;
    // A tool that stands for the tree window itself is left to other handlers.
    if ((toolFlags & TTF_IDISHWND) != 0 && tool == reinterpret_cast<UINT_PTR>(m_hWnd))
        return FALSE;

    const DWORD position = ::GetMessagePos();
    // The signed macros matter on monitors left of or above the primary one, where screen
    // coordinates are negative.
    CPoint point(GET_X_LPARAM(position), GET_Y_LPARAM(position));
    ScreenToClient(&point);
    m_lastHit = HitTest(point);
    if (m_lastHit != nullptr)
    {
        m_tooltipRequested = 1;
        if (m_owner != nullptr)
            m_owner->FireOnDisplayTooltip(ItemValue(m_lastHit));
    }

    // The wide and narrow structures differ in layout, so the answer must match the notification
    // code. lpszText points at the structure's own buffer, which outlives this handler.
    if (wide)
    {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        wcsncpy(info->szText, L"", kTooltipTextLimit);
        info->lpszText = info->szText;
    }
    else
    {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        strncpy(info->szText, "", kTooltipTextLimit);
        info->lpszText = info->szText;
    }
    *result = 0;
    return TRUE;
}

void CQELTreeCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CRect clip;
    paint.GetClipBox(&clip);

    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    // Made from the paint DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would lose the colours.
    bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    // The handle is put back, not an object wrapping it: none is made on every paint.
    const HGDIOBJ previousBitmap = memory.SelectObject(bitmap.GetSafeHandle());
    memory.IntersectClipRect(&clip);

    // Hands the tree view the memory DC to draw into. Calling DefWindowProc directly bypasses the
    // message map, which would lead back into OnPaint.
    CWnd::DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory.m_hDC), 0);

    if (!m_itemColours.empty())
    {
        CFont* font = GetFont();
        CFont* previousFont = font != nullptr ? memory.SelectObject(font) : nullptr;
        // Only the glyphs are drawn over the tree's text, leaving the row background and highlight
        // as they are.
        memory.SetBkMode(TRANSPARENT);
        for (const auto& [item, colour] : m_itemColours)
        {
            CRect label;
            // Items in collapsed branches have no rectangle and are skipped.
            if (!GetItemRect(item, &label, TRUE))
                continue;
            memory.SetTextColor(colour);
            CRect text = label;
            text.left += 2;
            const CString itemText = GetItemText(item);
            memory.DrawText(itemText, itemText.GetLength(), &text,
                            DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        if (previousFont != nullptr)
            memory.SelectObject(previousFont);
    }

    paint.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top,
                 SRCCOPY);
    // The bitmap is destroyed before the DC, being declared after it, and GDI cannot delete a
    // bitmap that is still selected.
    memory.SelectObject(previousBitmap);
}
