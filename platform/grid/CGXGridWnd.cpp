/*
 * A grid window that paints cells from layered styles and sends clicks and edits to the control
 * each cell's style names. Row 0 and column 0 are headers, the frozen rows follow the header row,
 * and the other rows scroll from m_topRow on. Mouse and keys move the current cell, which may
 * extend the selection, end an open edit or scroll. Changes end in Invalidate, which can be held
 * back, and OnPaint redraws from the stored state. An edit has to end before its cell, control or
 * place on screen changes, because the control writes its text back at that moment.
 */
#include "grid/CGXGridWnd.h"

#include "grid/CGXStatic.h"

#include <afxcmn.h>

#include <algorithm>
#include <stdexcept>

using namespace orvicade;

namespace
{
constexpr int kDefaultColumnWidth = 64;
constexpr int kDefaultHeaderColumnWidth = 32;
constexpr int kDefaultRowHeight = 20;
constexpr int kWheelRows = 3;
} // namespace

IMPLEMENT_DYNAMIC(CGXGridWnd, CWnd)

BEGIN_MESSAGE_MAP(CGXGridWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_MOUSEWHEEL()
ON_WM_VSCROLL()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

CGXGridWnd::CGXGridWnd() = default;

CGXGridWnd::~CGXGridWnd()
{
    // The edit windows of the controls are children of the grid: they go with it,
    // while the controls still exist.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CGXGridWnd::CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The window class has to exist before a window of it is created; calling this again is
    // harmless, as it stops when the class is found.
    OrvicadeStart();
    return Create(kGridWindowClass, nullptr, style, rect, parent, id);
}

void CGXGridWnd::Initialize()
{
    // Comes first, while the edited cell, its style and its control still exist.
    EndEditing();
    m_controls.clear();
    m_cellStyles.clear();
    m_rowStyles.clear();
    m_colWidths.clear();
    m_rowHeights.clear();
    m_selected.clear();
    m_current.reset();
    m_anchor.reset();
    m_rowCount = 0;
    m_colCount = 1;
    m_frozenRows = 0;
    m_topRow = 1;
    m_modified = false;
    // The bottom layer of every cell's style. It sets each field but the borders, so a cell
    // without styles of its own still has a control, a value and a font.
    m_standardStyle = GridCellStyle{};
    m_standardStyle.control = kStaticControlId;
    m_standardStyle.value = L"";
    m_standardStyle.horizontalAlignment = DT_LEFT;
    m_standardStyle.verticalAlignment = DT_TOP;
    m_standardStyle.interior = GetSysColor(COLOR_WINDOW);
    m_standardStyle.font = GridFont{L"MS Shell Dlg", 8, false};
    // The standard style names this id, so the control must be present for plain cells to draw
    // their text.
    RegisterControl(kStaticControlId, std::make_unique<CGXStatic>(this));
    UpdateScrollBar();
    Invalidate();
}

void CGXGridWnd::SetScrollBarMode(int bar, int mode, BOOL redraw)
{
    // Only the vertical bar is kept; a call for the other one changes nothing.
    if (bar != SB_VERT)
        return;
    m_scrollBarMode = mode;
    UpdateScrollBar();
    if (redraw)
        Invalidate();
}

void CGXGridWnd::SetRowCount(int rows)
{
    rows = std::max(rows, 0);
    // Ends the edit while the old count still holds, so the control can store its text in the row
    // about to go.
    if (m_editing && m_editing->first > rows)
        EndEditing();
    m_rowCount = rows;
    // Styles past the new end are erased, so rows added again later don't show old values.
    std::erase_if(m_cellStyles, [rows](const auto& entry) { return entry.first.first > rows; });
    std::erase_if(m_rowStyles, [rows](const auto& entry) { return entry.first > rows; });
    std::erase_if(m_selected, [rows](const Cell& cell) { return cell.first > rows; });
    if (m_current && m_current->first > rows)
        m_current.reset();
    if (m_anchor && m_anchor->first > rows)
        m_anchor.reset();
    // With 2 frozen rows and a top row of 60, shrinking to 50 rows moves the top to 50. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires, for
    // instance when rows is 0.
    m_topRow = std::clamp(m_topRow, m_frozenRows + 1, std::max(m_frozenRows + 1, rows));
    UpdateScrollBar();
    Invalidate();
}

void CGXGridWnd::SetColCount(int columns)
{
    columns = std::max(columns, 0);
    // As with rows, the edit ends before the column disappears.
    if (m_editing && m_editing->second > columns)
        EndEditing();
    m_colCount = columns;
    std::erase_if(m_cellStyles,
                  [columns](const auto& entry) { return entry.first.second > columns; });
    std::erase_if(m_selected, [columns](const Cell& cell) { return cell.second > columns; });
    if (m_current && m_current->second > columns)
        m_current.reset();
    Invalidate();
}

void CGXGridWnd::SetFrozenRowCount(int rows)
{
    m_frozenRows = std::max(rows, 0);
    // The first scrolling row can't be one of the frozen ones.
    m_topRow = std::max(m_topRow, m_frozenRows + 1);
    UpdateScrollBar();
    Invalidate();
}

void CGXGridWnd::SetColumnWidth(int column, int pixels)
{
    m_colWidths[column] = std::max(pixels, 0);
    Invalidate();
}

int CGXGridWnd::GetColumnWidth(int column) const
{
    if (const auto found = m_colWidths.find(column); found != m_colWidths.end())
        return found->second;
    // Only widths that were set are stored; the header column has a narrower default than the
    // others.
    return column == 0 ? kDefaultHeaderColumnWidth : kDefaultColumnWidth;
}

void CGXGridWnd::SetRowHeight(int row, int pixels)
{
    m_rowHeights[row] = std::max(pixels, 0);
    UpdateScrollBar();
    Invalidate();
}

int CGXGridWnd::GetRowHeight(int row) const
{
    if (const auto found = m_rowHeights.find(row); found != m_rowHeights.end())
        return found->second;
    return kDefaultRowHeight;
}

void CGXGridWnd::CheckCell(int row, int column) const
{
    // Both counts leave out the header, so the limits are inclusive: with 10 rows, 0 to 10 are
    // valid.
    if (row < 0 || column < 0 || row > m_rowCount || column > m_colCount)
        throw std::out_of_range("grid cell outside the grid");
}

// Stores the text as the cell's own style. This doesn't set the modified mark; controls do that
// through OnCellModified.
void CGXGridWnd::SetCellValue(int row, int column, const CString& value)
{
    GridCellStyle style;
    style.value = value.GetString();
    ApplyCellStyle(row, column, style);
}

CString CGXGridWnd::GetCellValue(int row, int column) const
{
    CheckCell(row, column);
    // The value may come from the row or the standard style when the cell has none of its own.
    return CString(GetEffectiveStyle(row, column).value.value_or(L"").c_str());
}

void CGXGridWnd::ApplyCellStyle(int row, int column, const GridCellStyle& style)
{
    CheckCell(row, column);
    m_cellStyles[{row, column}].LayOver(style);
    Invalidate();
}

void CGXGridWnd::ApplyRowStyle(int row, const GridCellStyle& style)
{
    CheckCell(row, 0);
    // The row's style lies under its cells' own styles; a field the row now sets
    // is taken from the row in every cell of it.
    GridCellStyle cleared = style;
    // A row style that sets only the interior clears the interior of its cells and leaves their
    // values and fonts alone. Without this, older cell styles would go on hiding the new row
    // style.
    for (auto& [cell, cellStyle] : m_cellStyles)
        if (cell.first == row)
        {
            if (style.control)
                cellStyle.control.reset();
            if (style.value)
                cellStyle.value.reset();
            // Borders are cleared side by side, so a row's bottom line leaves a cell's left line
            // in place.
            for (std::size_t side = 0; side < style.borders.size(); ++side)
                if (style.borders[side])
                    cellStyle.borders[side].reset();
            if (style.horizontalAlignment)
                cellStyle.horizontalAlignment.reset();
            if (style.verticalAlignment)
                cellStyle.verticalAlignment.reset();
            if (style.font)
                cellStyle.font.reset();
            if (style.interior)
                cellStyle.interior.reset();
        }
    m_rowStyles[row].LayOver(cleared);
    Invalidate();
}

void CGXGridWnd::ChangeStandardStyle(const GridCellStyle& style)
{
    m_standardStyle.LayOver(style);
    Invalidate();
}

// Builds the style afresh from the standard style, then the row's, then the cell's, the later ones
// on top. The order decides which setting wins.
GridCellStyle CGXGridWnd::GetEffectiveStyle(int row, int column) const
{
    GridCellStyle style = m_standardStyle;
    if (const auto found = m_rowStyles.find(row); found != m_rowStyles.end())
        style.LayOver(found->second);
    if (const auto found = m_cellStyles.find({row, column}); found != m_cellStyles.end())
        style.LayOver(found->second);
    return style;
}

void CGXGridWnd::RegisterControl(UINT id, std::unique_ptr<CGXControl> control)
{
    // Storing a new control under a used id destroys the old one. If that one is editing, the edit
    // ends first, while it can still write its text back.
    if (const auto found = m_controls.find(id);
        found != m_controls.end() && m_editing &&
        GetCellControl(m_editing->first, m_editing->second) == found->second.get())
        EndEditing();
    m_controls[id] = std::move(control);
}

CGXControl* CGXGridWnd::GetRegisteredControl(UINT id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second.get();
}

// Gives null when the style's id has no registered control, so callers test the result.
CGXControl* CGXGridWnd::GetCellControl(int row, int column) const
{
    const GridCellStyle style = GetEffectiveStyle(row, column);
    return style.control ? GetRegisteredControl(*style.control) : nullptr;
}

// Counts the scrolling rows that fit whole below the header and the frozen rows. With 20 pixel
// rows, none frozen, and a client height of 110, four fit: the fourth ends at 100 and a fifth
// would end at 120.
int CGXGridWnd::VisibleScrollingRows() const
{
    if (m_hWnd == nullptr)
        return 0;
    CRect client;
    GetClientRect(&client);
    int top = GetRowHeight(0);
    for (int row = 1; row <= m_frozenRows && row <= m_rowCount; ++row)
        top += GetRowHeight(row);
    int rows = 0;
    for (int row = m_topRow; row <= m_rowCount; ++row)
    {
        top += GetRowHeight(row);
        if (top > client.bottom)
            break;
        ++rows;
    }
    // At least 1, so that paging moves even when a single row is taller than the window.
    return std::max(rows, 1);
}

void CGXGridWnd::UpdateScrollBar()
{
    if (m_hWnd == nullptr)
        return;
    const int scrolling = std::max(m_rowCount - m_frozenRows, 0);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    if (m_scrollBarMode == ScrollBarNever)
    {
        // An empty range makes Windows hide the bar.
        info.nMax = 0;
        info.nPage = 0;
    }
    else
    {
        // Positions count scrolling rows from 0: 100 rows with 2 frozen give 0 to 97, and top row
        // 3 is position 0.
        info.nMax = std::max(scrolling - 1, 0);
        info.nPage = static_cast<UINT>(VisibleScrollingRows());
        // Shows a disabled bar, instead of none, when all rows fit.
        if (m_scrollBarMode == ScrollBarAlways)
            info.fMask |= SIF_DISABLENOSCROLL;
    }
    info.nPos = m_topRow - m_frozenRows - 1;
    SetScrollInfo(SB_VERT, &info, TRUE);
}

void CGXGridWnd::ScrollToRow(int row)
{
    const int scrolling = std::max(m_rowCount - m_frozenRows, 0);
    // The last top row that still fills the window: 50 rows, none frozen and 4 visible give 46 + 1
    // = 47, so rows 47 to 50 show.
    const int lastTop = m_frozenRows + std::max(scrolling - VisibleScrollingRows(), 0) + 1;
    const int top = std::clamp(row, m_frozenRows + 1, std::max(lastTop, m_frozenRows + 1));
    if (top == m_topRow)
        return;
    // The edit window was placed for the old position and doesn't move with its cell, so the edit
    // ends before the rows shift.
    if (m_editing)
        EndEditing();
    m_topRow = top;
    UpdateScrollBar();
    Invalidate();
}

void CGXGridWnd::EnsureVisible(int row)
{
    // The header and the frozen rows don't scroll, so there is nothing to bring into view.
    if (row <= m_frozenRows)
        return;
    // Scrolls as little as needed. With top row 5 and 4 visible rows, row 12 makes row 9 the top,
    // which puts 12 last.
    if (row < m_topRow)
        ScrollToRow(row);
    else if (const int visible = VisibleScrollingRows(); row >= m_topRow + visible)
        ScrollToRow(row - visible + 1);
}

CRect CGXGridWnd::GetCellRect(int row, int column) const
{
    if (row < 0 || column < 0 || row > m_rowCount || column > m_colCount)
        return CRect();
    // Rows scrolled away between the frozen ones and the top row have no place; the empty
    // rectangle tells OnPaint to skip them.
    if (row > m_frozenRows && row < m_topRow)
        return CRect();
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += GetColumnWidth(c);
    int top = 0;
    if (row > 0)
    {
        top = GetRowHeight(0);
        const int firstScrolling = row <= m_frozenRows ? 1 : m_topRow;
        // Adds the frozen rows above this one, then the scrolling rows from m_topRow on. With 2
        // frozen rows, top row 10 and default heights, row 12 starts at 20 + 40 + 40 = 100. For a
        // frozen row the second loop adds nothing.
        for (int r = 1; r <= m_frozenRows && r < row; ++r)
            top += GetRowHeight(r);
        for (int r = std::max(firstScrolling, m_frozenRows + 1); r < row; ++r)
            top += GetRowHeight(r);
    }
    return CRect(left, top, left + GetColumnWidth(column), top + GetRowHeight(row));
}

int CGXGridWnd::HitTestCell(CPoint point, int* row, int* column) const
{
    int hitRow = -1;
    int hitColumn = -1;
    CRect client;
    GetClientRect(&client);
    if (point.x >= 0 && point.y >= 0 && point.x < client.right && point.y < client.bottom)
    {
        // Adds widths until the point lies left of the edge: with default widths x = 40 passes 32
        // and falls before 96, so it is column 1. A column of width 0 can't be hit.
        for (int c = 0, left = 0; c <= m_colCount && hitColumn < 0; ++c)
        {
            left += GetColumnWidth(c);
            if (point.x < left)
                hitColumn = c;
        }
        // Lists the rows in the order they appear on screen, leaving out those scrolled away, so
        // the walk below agrees with GetCellRect.
        std::vector<int> shown{0};
        for (int r = 1; r <= m_frozenRows && r <= m_rowCount; ++r)
            shown.push_back(r);
        for (int r = std::max(m_topRow, m_frozenRows + 1); r <= m_rowCount; ++r)
            shown.push_back(r);
        for (int top = 0; int r : shown)
        {
            top += GetRowHeight(r);
            if (point.y < top)
            {
                hitRow = r;
                break;
            }
        }
    }
    // A point past the last row or column hits nothing, and both results become -1 together.
    if (hitRow < 0 || hitColumn < 0)
        hitRow = hitColumn = -1;
    if (row)
        *row = hitRow;
    if (column)
        *column = hitColumn;
    if (hitRow < 0)
        return HitNothing;
    // Tested before the column, so the top left corner counts as a column header.
    if (hitRow == 0)
        return HitColumnHeader;
    return hitColumn == 0 ? HitRowHeader : HitCell;
}

bool CGXGridWnd::GetCurrentCell(int* row, int* column) const
{
    if (!m_current)
        return false;
    if (row)
        *row = m_current->first;
    if (column)
        *column = m_current->second;
    return true;
}

void CGXGridWnd::SetCurrentCell(int row, int column)
{
    CheckCell(row, column);
    if (row == 0)
        throw std::out_of_range("the header row holds no current cell");
    // Ends an edit in another cell only; choosing the cell being edited leaves the edit open.
    if (m_editing && *m_editing != Cell{row, column})
        EndEditing();
    // Ending the edit may have reshaped the grid.
    row = std::min(row, m_rowCount);
    column = std::min(column, m_colCount);
    // No row is left to be current, so the grid goes on without a current cell.
    if (row < 1)
    {
        m_current.reset();
        return;
    }
    m_current = Cell{row, column};
    EnsureVisible(row);
    Invalidate();
}

std::vector<int> CGXGridWnd::GetSelectedRows() const
{
    std::vector<int> rows;
    // Comparing with the last row added is enough as long as the cells of a row follow one another
    // in m_selected.
    for (const Cell& cell : m_selected)
        if (rows.empty() || rows.back() != cell.first)
            rows.push_back(cell.first);
    // Without a selection the current cell's row is the answer, so the result is empty only when
    // there is neither.
    if (rows.empty() && m_current)
        rows.push_back(m_current->first);
    return rows;
}

void CGXGridWnd::SelectCell(int row, int column, bool select)
{
    CheckCell(row, column);
    if (select)
        m_selected.insert({row, column});
    else
        m_selected.erase({row, column});
    Invalidate();
}

bool CGXGridWnd::IsCellSelected(int row, int column) const
{
    return m_selected.contains({row, column});
}

void CGXGridWnd::MoveCurrentCell(int row, int column, bool extend)
{
    // Taken before the move, because SetCurrentCell overwrites it and a first extension has to
    // start from the old cell.
    const std::optional<Cell> anchor = m_current;
    SetCurrentCell(row, column);
    if (!m_current)
        return;
    if (!extend || !anchor)
    {
        // A plain move drops the selection and makes the new cell the start of a later extension.
        m_selected.clear();
        m_anchor = m_current;
        return;
    }
    // Further extensions keep the first anchor, so the block grows and shrinks around it. From (2,
    // 1) to (4, 3) it holds 9 cells. SetCurrentCell has already asked for the repaint.
    if (!m_anchor)
        m_anchor = anchor;
    m_selected.clear();
    const auto [fromRow, toRow] = std::minmax(m_anchor->first, m_current->first);
    const auto [fromColumn, toColumn] = std::minmax(m_anchor->second, m_current->second);
    for (int r = fromRow; r <= toRow; ++r)
        for (int c = fromColumn; c <= toColumn; ++c)
            m_selected.insert({r, c});
}

void CGXGridWnd::HoldDrawing(bool hold)
{
    // Holds nest, and each needs its own release; a surplus release leaves the count at 0.
    m_drawingHeld = std::max(m_drawingHeld + (hold ? 1 : -1), 0);
    // However many changes came during the hold, they lead to one repaint when the last hold goes.
    if (m_drawingHeld == 0 && m_redrawPending)
        Invalidate();
}

void CGXGridWnd::Invalidate()
{
    if (m_hWnd == nullptr || m_destroying)
        return;
    if (m_drawingHeld > 0)
    {
        // Remembers the request so that HoldDrawing can make up for it.
        m_redrawPending = true;
        return;
    }
    m_redrawPending = false;
    InvalidateRect(nullptr, TRUE);
}

void CGXGridWnd::Redraw(UINT flags, BOOL erase)
{
    if (m_hWnd == nullptr || m_drawingHeld > 0)
        return;
    UINT how = RDW_INVALIDATE | (erase ? RDW_ERASE : 0);
    // Makes the window paint before this call returns, rather than when its next paint message
    // comes.
    if (flags & RedrawNow)
        how |= RDW_UPDATENOW;
    RedrawWindow(nullptr, nullptr, how);
}

bool CGXGridWnd::GetEditingCell(int* row, int* column) const
{
    if (!m_editing)
        return false;
    if (row)
        *row = m_editing->first;
    if (column)
        *column = m_editing->second;
    return true;
}

void CGXGridWnd::StartEditing()
{
    // Needs a current cell and no open edit; a disabled window doesn't start one.
    if (!m_current || m_editing || m_destroying || !IsWindowEnabled())
        return;
    CGXControl* control = GetCellControl(m_current->first, m_current->second);
    if (control == nullptr || !control->CanEdit())
        return;
    // Set before the control opens its window, because focus moves there and the control's
    // handlers ask the grid which cell is being edited.
    m_editing = m_current;
    control->BeginEditing(m_current->first, m_current->second,
                          GetCellRect(m_current->first, m_current->second));
}

void CGXGridWnd::EndEditing()
{
    if (!m_editing)
        return;
    const Cell cell = *m_editing;
    // Looked up before the control stores its text, since that changes the cell's style.
    CGXControl* control = GetCellControl(cell.first, cell.second);
    // Cleared before OnEndEditing: hiding the edit window can take its focus away, and its handler
    // would otherwise end the same edit again.
    m_editing.reset();
    if (control != nullptr && !m_destroying)
        control->OnEndEditing();
    Invalidate();
}

void CGXGridWnd::OnCellModified(int row, int column)
{
    CheckCell(row, column);
    m_modified = true;
}

void CGXGridWnd::OnLButtonDown(UINT flags, CPoint point)
{
    // Taking the focus first closes an edit window that holds it, so its text is stored before the
    // click is handled.
    if (GetFocus() != this)
        SetFocus();
    int row = -1;
    int column = -1;
    // A click in the column header does nothing here, while one in the row header goes on with
    // column 0.
    if (HitTestCell(point, &row, &column) == HitNothing || row == 0)
        return;
    MoveCurrentCell(row, column, (flags & MK_SHIFT) != 0);
    // Ending an edit may have changed the grid's size and so moved the current cell elsewhere; the
    // click then isn't passed on.
    if (!m_current || *m_current != Cell{row, column})
        return;
    CGXControl* control = GetCellControl(row, column);
    if (control == nullptr)
        return;
    control->OnClickedButton(row, column);
    // A shift click extends the selection, so it doesn't open an edit.
    if ((m_settings.ActivateCellFlags() & ActivateOnClick) && !(flags & MK_SHIFT))
        StartEditing();
}

void CGXGridWnd::OnLButtonDblClk(UINT flags, CPoint point)
{
    int row = -1;
    int column = -1;
    if (HitTestCell(point, &row, &column) == HitNothing || row == 0)
        return;
    MoveCurrentCell(row, column, (flags & MK_SHIFT) != 0);
    // A double click opens the edit whether or not single clicks are set to do so.
    if (m_current && *m_current == Cell{row, column})
        StartEditing();
}

void CGXGridWnd::OnKeyDown(UINT key, UINT, UINT)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (!m_current)
    {
        // With no current cell, an up or down key picks row 1, and column 0 if the grid has no
        // other column.
        if ((key == VK_DOWN || key == VK_UP) && m_rowCount > 0)
            MoveCurrentCell(1, std::min(1, m_colCount), false);
        return;
    }
    // Copies the position, as moving changes m_current. The bounds below stop at row 1 and at the
    // header column, and Control jumps to the first or last row.
    const auto [row, column] = *m_current;
    switch (key)
    {
    case VK_UP:
        MoveCurrentCell(control ? 1 : std::max(row - 1, 1), column, shift);
        return;
    case VK_DOWN:
        MoveCurrentCell(control ? m_rowCount : std::min(row + 1, m_rowCount), column, shift);
        return;
    case VK_LEFT:
        MoveCurrentCell(row, std::max(column - 1, 0), shift);
        return;
    case VK_RIGHT:
        MoveCurrentCell(row, std::min(column + 1, m_colCount), shift);
        return;
    case VK_TAB:
        // Tab stops at either end of the row instead of going on to the next one.
        if (m_settings.ChangeTabEnabled())
            MoveCurrentCell(row, shift ? std::max(column - 1, 0) : std::min(column + 1, m_colCount),
                            false);
        return;
    default:
        return;
    }
}

void CGXGridWnd::OnSetFocus(CWnd*)
{
    Invalidate();
}

void CGXGridWnd::OnKillFocus(CWnd*)
{
    Invalidate();
}

BOOL CGXGridWnd::OnMouseWheel(UINT, short delta, CPoint)
{
    if (!m_mouseWheel)
        return FALSE;
    // A full notch of 120 scrolls up 3 rows and -240 scrolls down 6. The division comes first, so
    // a movement smaller than a notch gives 0.
    ScrollToRow(m_topRow - delta / WHEEL_DELTA * kWheelRows);
    return TRUE;
}

// The targets may lie outside the grid; ScrollToRow brings them into range.
void CGXGridWnd::OnVScroll(UINT code, UINT position, CScrollBar*)
{
    const int page = VisibleScrollingRows();
    switch (code)
    {
    case SB_LINEUP:
        ScrollToRow(m_topRow - 1);
        break;
    case SB_LINEDOWN:
        ScrollToRow(m_topRow + 1);
        break;
    case SB_PAGEUP:
        ScrollToRow(m_topRow - page);
        break;
    case SB_PAGEDOWN:
        ScrollToRow(m_topRow + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Reverses the position UpdateScrollBar sets: with 2 frozen rows, position 0 is row 3.
        ScrollToRow(static_cast<int>(position) + m_frozenRows + 1);
        break;
    default:
        break;
    }
}

void CGXGridWnd::OnSize(UINT, int, int)
{
    // The page size depends on how many rows fit the new height.
    UpdateScrollBar();
}

BOOL CGXGridWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased. OnPaint fills the whole client area itself, and erasing as
    // well would flicker.
    return TRUE;
}

void CGXGridWnd::DrawCell(CDC& dc, int row, int column, const CRect& rect)
{
    const GridCellStyle style = GetEffectiveStyle(row, column);
    COLORREF interior = style.interior.value_or(GetSysColor(COLOR_WINDOW));
    // The highlight replaces the cell's own interior colour.
    if (IsCellSelected(row, column))
        interior = GetSysColor(COLOR_HIGHLIGHT);
    dc.FillSolidRect(&rect, interior);
    if (CGXControl* control = GetCellControl(row, column))
    {
        // The header number goes into a copy, so it is drawn but not stored, and a header with
        // text of its own keeps it.
        GridCellStyle shown = style;
        if (shown.value.value_or(L"").empty())
        {
            if (row == 0 && column > 0 && m_settings.NumberedColHeaders())
                shown.value = std::to_wstring(column);
            else if (column == 0 && row > 0 && m_settings.NumberedRowHeaders())
                shown.value = std::to_wstring(row);
        }
        control->Draw(dc, rect, shown);
    }
    // A rectangle's right and bottom edges lie just outside it, so those two lines move in by one
    // pixel to stay within the cell.
    const std::pair<int, std::pair<CPoint, CPoint>> edges[] = {
        {BorderLeft, {rect.TopLeft(), CPoint(rect.left, rect.bottom)}},
        {BorderRight, {CPoint(rect.right - 1, rect.top), CPoint(rect.right - 1, rect.bottom)}},
        {BorderTop, {rect.TopLeft(), CPoint(rect.right, rect.top)}},
        {BorderBottom, {CPoint(rect.left, rect.bottom - 1), CPoint(rect.right, rect.bottom - 1)}}};
    for (const auto& [side, line] : edges)
        if (const auto& pen = style.borders[static_cast<std::size_t>(side)])
        {
            CPen drawn(pen->style, pen->width, pen->colour);
            CPen* previous = dc.SelectObject(&drawn);
            dc.MoveTo(line.first.x, line.first.y);
            dc.LineTo(line.second.x, line.second.y);
            dc.SelectObject(previous);
        }
    // Comes last, so the frame lies over the borders. It is left out while an edit is open.
    if (m_current && *m_current == Cell{row, column} && !m_editing)
    {
        CBrush frame(RGB(0, 0, 0));
        dc.FrameRect(&rect, &frame);
    }
}

void CGXGridWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Clears the area first, cells and surroundings alike, since OnEraseBkgnd paints nothing.
    dc.FillSolidRect(
        &client, m_settings.Properties().GetColor(ColourOutsideCells, GetSysColor(COLOR_WINDOW)));
    for (int row = 0; row <= m_rowCount; ++row)
        for (int column = 0; column <= m_colCount; ++column)
        {
            const CRect rect = GetCellRect(row, column);
            // Skips rows that are scrolled away, cells without width or height, and those beyond
            // the client area.
            if (!rect.IsRectEmpty() && rect.top < client.bottom && rect.left < client.right)
                DrawCell(dc, row, column, rect);
        }
}

void CGXGridWnd::OnDestroy()
{
    // Set before the child windows go: from here on no edit starts and no repaint is asked for.
    // With m_editing cleared, an edit window losing its focus doesn't try to end an edit, and its
    // text isn't stored.
    m_destroying = true;
    m_editing.reset();
    CWnd::OnDestroy();
}

LRESULT CGXGridWnd::OnGetDlgCode(WPARAM, LPARAM)
{
    // In a dialog the arrow keys would otherwise move between controls; Tab is claimed only when
    // it moves between cells.
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (m_settings.ChangeTabEnabled())
        code |= DLGC_WANTTAB;
    return code;
}

// An index without a colour gives the caller's fallback.
COLORREF orvicade::GridProperties::GetColor(int index, COLORREF otherwise) const
{
    const auto found = m_colours.find(index);
    return found == m_colours.end() ? otherwise : found->second;
}

void OrvicadeStart()
{
    WNDCLASSW windowClass{};
    // The class is already registered, so there is nothing to do.
    if (GetClassInfoW(nullptr, kGridWindowClass, &windowClass))
        return;
    // Global: the dialog templates of every module name the class.
    windowClass.style = CS_DBLCLKS | CS_GLOBALCLASS;
    // MFC puts its own procedure in place when a CWnd is attached to the window, and the message
    // map is reached through that. CS_DBLCLKS above is what makes Windows send the double clicks
    // the grid handles.
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kGridWindowClass;
    RegisterClassW(&windowClass);
}
