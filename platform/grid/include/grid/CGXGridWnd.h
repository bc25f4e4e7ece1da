// The grid window: a table of cells below a header row and beside a header column
// (row 0 and column 0; the row and column counts do not include them). The grid
// keeps each cell's value and style, draws the cells with their controls, keeps a
// current cell and a selection, scrolls its rows and runs the editing of a cell by
// its control. It is attached to a dialog's control (SubclassDlgItem) or created
// with CreateGrid; Initialize sets it up before use.
#pragma once

#include "grid/CGXControl.h"
#include "grid/GridSettings.h"
#include "grid/GridStyle.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace orvicade
{
// The window class of a grid in a dialog template, registered by OrvicadeStart.
inline constexpr wchar_t kGridWindowClass[] = L"OrvicadeGrid";
// The id under which Initialize registers the static text control.
inline constexpr UINT kStaticControlId = 52513;

// What lies under a point of the grid's client area.
enum GridHit
{
    HitNothing = 0,
    HitColumnHeader = 1, // a cell of row 0
    HitRowHeader = 2,    // a cell of column 0 below the header row
    HitCell = 3
};

// How Redraw brings the screen up to date.
enum GridRedraw : UINT
{
    RedrawLater = 1, // invalidate; painted when the queue paints
    RedrawNow = 2    // invalidate and paint at once
};

// When the vertical scroll bar shows.
enum GridScrollBarMode
{
    ScrollBarNever = 0,
    ScrollBarAlways = 1,
    ScrollBarWhenNeeded = 2
};
} // namespace orvicade

class CGXGridWnd : public CWnd
{
    DECLARE_DYNAMIC(CGXGridWnd)

public:
    CGXGridWnd();
    ~CGXGridWnd() override;

    BOOL CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Sets the grid up: one column and no rows, the standard style, the static text
    // control, default sizes. Registered controls and cells from before are dropped.
    void Initialize();

    orvicade::GridSettings& Settings() { return m_settings; }
    const orvicade::GridSettings& Settings() const { return m_settings; }
    void EnableMouseWheel(BOOL enable = TRUE) { m_mouseWheel = enable != FALSE; }
    void SetScrollBarMode(int bar, int mode, BOOL redraw = TRUE);

    // Shape (counts without the header row and column).
    void SetRowCount(int rows);
    int GetRowCount() const { return m_rowCount; }
    void SetColCount(int columns);
    int GetColCount() const { return m_colCount; }
    // Rows below the header that stay in place when the rows scroll.
    void SetFrozenRowCount(int rows);
    int GetFrozenRowCount() const { return m_frozenRows; }
    void SetColumnWidth(int column, int pixels);
    int GetColumnWidth(int column) const;
    void SetRowHeight(int row, int pixels);
    int GetRowHeight(int row) const;

    // Values and styles. Cells outside the shape are refused (std::out_of_range).
    void SetCellValue(int row, int column, const CString& value);
    CString GetCellValue(int row, int column) const;
    void ApplyCellStyle(int row, int column, const orvicade::GridCellStyle& style);
    void ApplyRowStyle(int row, const orvicade::GridCellStyle& style);
    void ChangeStandardStyle(const orvicade::GridCellStyle& style);
    const orvicade::GridCellStyle& GetStandardStyle() const { return m_standardStyle; }
    // The standard style with the row's and the cell's own styles laid over it.
    orvicade::GridCellStyle GetEffectiveStyle(int row, int column) const;

    // Controls: the grid owns what is registered; a later registration under the
    // same id replaces the earlier control.
    void RegisterControl(UINT id, std::unique_ptr<CGXControl> control);
    CGXControl* GetRegisteredControl(UINT id) const;
    CGXControl* GetCellControl(int row, int column) const;

    // Where cells are: the hit kind at a client point (row and column of the cell,
    // -1 where there is none) and a cell's client rectangle (empty when scrolled away).
    int HitTestCell(CPoint point, int* row, int* column) const;
    CRect GetCellRect(int row, int column) const;
    int GetTopRow() const { return m_topRow; }
    void ScrollToRow(int row);

    // The current cell (rows 1 and below) and the selection.
    bool GetCurrentCell(int* row, int* column) const;
    void SetCurrentCell(int row, int column);
    // The rows holding a selected cell in ascending order; the current cell's row
    // when nothing is selected; none without a current cell.
    std::vector<int> GetSelectedRows() const;
    void SelectCell(int row, int column, bool select);
    bool IsCellSelected(int row, int column) const;

    // Drawing held off (nested) and the grid drawn again.
    void HoldDrawing(bool hold);
    void Redraw(UINT flags = orvicade::RedrawNow, BOOL erase = TRUE);

    // Editing of the current cell by its control.
    bool IsEditing() const { return m_editing.has_value(); }
    bool GetEditingCell(int* row, int* column) const;
    void StartEditing();
    void EndEditing();
    // Whether a cell's value was changed through a control since Initialize.
    bool IsModified() const { return m_modified; }
    // A control reports that the user changed the cell it edits.
    void OnCellModified(int row, int column);

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* previous);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    using Cell = std::pair<int, int>;

    void CheckCell(int row, int column) const;
    // Rows 1 and below that fit below the header and the frozen rows.
    int VisibleScrollingRows() const;
    void UpdateScrollBar();
    void EnsureVisible(int row);
    void MoveCurrentCell(int row, int column, bool extend);
    void Invalidate();
    void DrawCell(CDC& dc, int row, int column, const CRect& rect);

    orvicade::GridSettings m_settings;
    orvicade::GridCellStyle m_standardStyle;
    std::map<int, orvicade::GridCellStyle> m_rowStyles;
    std::map<Cell, orvicade::GridCellStyle> m_cellStyles;
    std::map<UINT, std::unique_ptr<CGXControl>> m_controls;
    std::map<int, int> m_colWidths;
    std::map<int, int> m_rowHeights;
    int m_rowCount = 0;
    int m_colCount = 1;
    int m_frozenRows = 0;
    int m_topRow = 1;
    int m_scrollBarMode = orvicade::ScrollBarWhenNeeded;
    bool m_mouseWheel = false;
    std::optional<Cell> m_current;
    std::optional<Cell> m_anchor;
    std::set<Cell> m_selected;
    std::optional<Cell> m_editing;
    int m_drawingHeld = 0;
    bool m_redrawPending = false;
    bool m_modified = false;
    bool m_destroying = false;
};

// The grid library's start-up: registers the grid window class of dialog templates.
// Called once by the program or library that shows grids, before their dialogs.
void OrvicadeStart();
