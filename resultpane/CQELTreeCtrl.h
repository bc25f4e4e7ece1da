// The result tree of the pane: the add-in writes its items; this class reports the
// person's clicks, keys and resting mouse on them as the control's events, keeps its
// own marking of chosen items, offers the zoom command on findings and paints
// through an off-screen bitmap.
#pragma once

#include <afxcmn.h>

#include <unordered_map>
#include <vector>

class PaneDialogOwner;

class CQELTreeCtrl : public CTreeCtrl
{
public:
    static constexpr UINT kZoomCommand = 32807;
    static constexpr UINT kContextMenuId = 7137;
    static constexpr UINT kFailedGroupTextId = 61581;
    // Items with this image get no context menu.
    static constexpr int kNoMenuImage = 3;

    // The owner is the control whose dialog holds the tree: it outlives the tree.
    explicit CQELTreeCtrl(PaneDialogOwner* owner) : m_owner(owner) {}

    // Clears the mark of every visible item; items in collapsed branches keep theirs.
    void ClearItemSelection();
    // Marks the visible items from first to last (either may come first), unmarks
    // the other visible items and moves the caret to last.
    void SelectRange(HTREEITEM first, HTREEITEM last);
    // Paints the item's label text in this colour.
    void SetItemColor(HTREEITEM item, COLORREF colour);

    HTREEITEM GetLastHitItem() const { return m_lastHit; }
    HTREEITEM GetContextItem() const { return m_contextItem; }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* info) const override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg void OnZoomSelection();
    afx_msg void OnPaint();
    afx_msg BOOL OnClick(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnRightClick(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnItemExpanding(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The item under the mouse cursor, in client coordinates; flags as the hit test gives.
    HTREEITEM HitAtCursor(UINT* flags) const;
    void ShowContextMenu(CPoint screen);
    BOOL IsMarked(HTREEITEM item) const;

    // The control object the events go to.
    PaneDialogOwner* m_owner;
    std::unordered_map<HTREEITEM, COLORREF> m_itemColours;
    // Items that were given the mark through the tree's item messages since the marks
    // were last cleared, an item as often as it was given it; with the caret, the only
    // items that can carry it.
    std::vector<HTREEITEM> m_marked;
    // The room the clearing of the marks works in, kept from click to click.
    std::vector<HTREEITEM> m_clearing;
    int m_tooltipRequested = 0;
    int m_menuAllowed = 0;
    int m_selectInstead = 0;
    int m_zoomDisabled = 0;
    HTREEITEM m_lastHit = nullptr;
    HTREEITEM m_anchor = nullptr;
    HTREEITEM m_contextItem = nullptr;
};
