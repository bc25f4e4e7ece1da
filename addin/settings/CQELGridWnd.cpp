/*
 * Keeps the sizes and their flags as cell texts, with no separate table behind them. InitGrid must
 * run once the window exists and before the rows are sized and filled, since it sets the fonts and
 * registers the cell controls the other methods use. A typed size passes from the edit control to
 * SortHoleSizeGrid, which reads all rows, filters them and writes them back. Throughout,
 * GetRowCount is the index of the entry row, so size rows run from 1 to one less than it.
 */
#include "CQELGridWnd.h"

#include "CQELGridCheckboxControl.h"
#include "CQELGridEditControl.h"

#include <afxwin.h>
#include <user/SystemParameters.h>
#include <wcrt.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace orvicade;

namespace
{
constexpr UINT kDuplicateSizeMessage = 61597;
constexpr int kTwipsPerInch = 1440;

GridPen SolidBlack()
{
    return GridPen{PS_SOLID, 1, RGB(0, 0, 0)};
}

int ScreenPixelsPerInch(int index)
{
    HDC screen = GetDC(nullptr);
    const int pixels = GetDeviceCaps(screen, index);
    ReleaseDC(nullptr, screen);
    // Falls back to 96 so that the twip conversions, which also divide by this value, never meet a
    // zero.
    return pixels > 0 ? pixels : 96;
}
} // namespace

IMPLEMENT_DYNAMIC(CQELGridWnd, CGXGridWnd)

BEGIN_MESSAGE_MAP(CQELGridWnd, CGXGridWnd)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CQELGridWnd::CQELGridWnd() = default;

CQELGridWnd::~CQELGridWnd() = default;

void CQELGridWnd::InitGrid()
{
    Initialize();
    Settings().SetNumberedColHeaders(FALSE);
    Settings().SetNumberedRowHeaders(FALSE);
    Settings().EnableUndo(FALSE);

    // Cells are static unless told otherwise, so none can be edited until OnLButtonDown gives the
    // entry cell the edit control.
    GridCellStyle standard;
    standard.control = kStaticControlId;
    ChangeStandardStyle(standard);

    LOGFONTW iconTitle{};
    SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(iconTitle), &iconTitle, 0);
    // The system's icon-title font is the base for SizeRowFont, so it must be stored before the
    // header style asks for that font.
    m_font = GridFontFromLogFont(iconTitle, ScreenPixelsPerInch(LOGPIXELSY));
    GridCellStyle header;
    header.horizontalAlignment = DT_CENTER;
    header.verticalAlignment = DT_VCENTER;
    header.font = SizeRowFont(true);
    ApplyRowStyle(0, header);

    Settings().EnableChangeTab(FALSE);
    Settings().Properties().SetColor(ColourOutsideCells, GetSysColor(COLOR_WINDOW));
    Settings().EnableTrackRowHeight(0);
    Settings().EnableMoveRows(FALSE);
    Settings().EnableTrackColWidth(10);
    Settings().SetActivateCellFlags(ActivateOnClick);
    EnableMouseWheel();
    SetScrollBarMode(SB_VERT, ScrollBarWhenNeeded, TRUE);

    // The ids registered here are the ones cell styles name in SetCheckCell and OnLButtonDown.
    RegisterControl(kEditControlId, std::make_unique<CQELGridEditControl>(this, kEditControlId));
    RegisterControl(kCheckControlId, std::make_unique<CQELGridCheckboxControl>(this));
}

GridFont CQELGridWnd::SizeRowFont(bool bold) const
{
    GridFont font = m_font;
    font.pointSize = 8;
    font.faceName = L"Segoe UI";
    font.bold = bold;
    return font;
}

void CQELGridWnd::SetTotalRowCount(int rows)
{
    // The grid counts rows without the header: a total of 5 gives a row count of 4, which is also
    // the index of the last row.
    SetRowCount(rows - 1);
}

void CQELGridWnd::SetTotalColCount(int columns)
{
    SetColCount(columns - 1);
}

void CQELGridWnd::SetHeaderRows(int rows)
{
    if (rows <= 0)
        return;
    // The header row itself is not part of the frozen count, so one header row means 0 further
    // frozen rows.
    SetFrozenRowCount(rows - 1);
    GridCellStyle bold;
    bold.font = GetEffectiveStyle(0, 0).font.value_or(SizeRowFont(true));
    bold.font->bold = true;
    ApplyRowStyle(0, bold);
}

void CQELGridWnd::SetColWidthTwips(int column, int twips)
{
    // A twip is 1/1440 inch: 720 twips at 96 pixels per inch are 48 pixels. Multiplying before
    // dividing keeps the integer arithmetic from losing the fraction early.
    SetColumnWidth(column, twips * ScreenPixelsPerInch(LOGPIXELSX) / kTwipsPerInch);
}

void CQELGridWnd::SetRowHeightTwips(int row, int twips)
{
    SetRowHeight(row, twips * ScreenPixelsPerInch(LOGPIXELSY) / kTwipsPerInch);
}

int CQELGridWnd::QuarterWidthTwips() const
{
    CRect client;
    GetClientRect(&client);
    // The quarter is cut to whole pixels first: a client width of 403 at 96 pixels per inch gives
    // 100 pixels, or 1500 twips.
    return client.Width() / 4 * kTwipsPerInch / ScreenPixelsPerInch(LOGPIXELSX);
}

void CQELGridWnd::SetCheckCell(int row, int column, const CString& text)
{
    GridCellStyle style;
    style.borders[BorderRight] = SolidBlack();
    style.borders[BorderBottom] = SolidBlack();
    style.control = kCheckControlId;
    style.value = text.GetString();
    ApplyCellStyle(row, column, style);
}

void CQELGridWnd::SetCellText(int row, int column, const CString& text)
{
    SetCellValue(row, column, text);
}

CString CQELGridWnd::GetCellText(int row, int column) const
{
    return GetCellValue(row, column);
}

void CQELGridWnd::StyleSizeRow(int row)
{
    GridCellStyle style;
    style.borders[BorderBottom] = SolidBlack();
    style.borders[BorderRight] = SolidBlack();
    style.horizontalAlignment = DT_LEFT;
    style.verticalAlignment = DT_VCENTER;
    style.font = SizeRowFont(false);
    ApplyRowStyle(row, style);
}

bool CQELGridWnd::IsCellChecked(int row, int column) const
{
    return GetCellValue(row, column) == L"1";
}

void CQELGridWnd::SetHeaderColour(COLORREF colour)
{
    GridCellStyle style;
    style.interior = colour;
    ApplyRowStyle(0, style);
}

void CQELGridWnd::SetGridColour(COLORREF colour)
{
    GridCellStyle style;
    style.interior = colour;
    // The standard style covers rows that a later sort adds; the loop covers those already there,
    // header and entry row included.
    ChangeStandardStyle(style);
    for (int row = 0; row <= GetRowCount(); ++row)
        ApplyRowStyle(row, style);
}

void CQELGridWnd::WriteSizeRow(int row, const CString& flag, const CString& size)
{
    SetCheckCell(row, 0, flag);
    SetCellText(row, 1, size);
    StyleSizeRow(row);
}

// Works in passes: collect the sizes, drop repeated or unusable ones, tell the user, then rewrite
// the rows. With rows 1.0 (off) and 2.0 (on) and a typed 1.0 in row 3, bound 4 collects all three.
// The old 1.0 gives way, one message appears, and the result is 1.0 (on), 2.0 (on) and an empty
// row 3.
void CQELGridWnd::SortHoleSizeGrid(int bound)
{
    struct Size
    {
        double size;
        CString flag;
        bool typed;
    };
    std::vector<Size> sizes;
    const int entryRow = GetRowCount();
    for (int row = 1; row < bound && row <= entryRow; ++row)
    {
        const CString text = GetCellText(row, 1);
        // Skips an entry row in which nothing was typed, so that it is not counted as a refused
        // size of 0.
        if (text.IsEmpty())
            continue;
        const bool typed = row == entryRow;
        // The entry row has had no check box of its own, so a typed size starts enabled.
        sizes.push_back(
            {_wtof(text.GetString()), typed ? CString(L"1") : GetCellText(row, 0), typed});
    }

    // A size that another one later in the rows repeats gives way to it, so that a
    // typed size replaces an equal one (and enables it). A typed size must be a drill.
    std::vector<Size> kept;
    int refused = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i)
    {
        // Looks only at later rows, so of several equal sizes exactly the last survives. The entry
        // row is the last one read, which is why a typed size wins.
        const bool repeated = std::any_of(
            sizes.begin() + static_cast<std::ptrdiff_t>(i) + 1, sizes.end(),
            [&](const Size& later) { return std::fabs(later.size - sizes[i].size) < kSameSize; });
        // A lone "." passes the edit control's filter but reads as 0 and is refused here.
        if (repeated || (sizes[i].typed && !(sizes[i].size > 0.0)))
            ++refused;
        else
            kept.push_back(sizes[i]);
    }
    if (refused > 0)
    {
        const auto tell = [refused]
        {
            for (int shown = 0; shown < refused; ++shown)
                AfxMessageBox(kDuplicateSizeMessage, MB_OK);
        };
        // The message is loaded by id, so it has to run inside the text scope when the dialog has
        // provided one.
        if (m_textScope)
            m_textScope(tell);
        else
            tell();
    }

    // One row for each kept size and one for the entry row, whose index is then again the row
    // count.
    SetRowCount(static_cast<int>(kept.size()) + 1);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Size& a, const Size& b) { return a.size < b.size; });
    int row = 1;
    for (const Size& size : kept)
    {
        CString text;
        text.Format(L"%lf", size.size);
        WriteSizeRow(row++, size.flag, text);
    }
    // After the loop, row is the entry row. It may still hold the typed text or an old size, so it
    // is cleared.
    SetCellText(row, 1, L"");
    StyleSizeRow(row);
    SetColWidthTwips(1, 5 * QuarterWidthTwips());
}

void CQELGridWnd::OnLButtonDown(UINT flags, CPoint point)
{
    // The click takes the focus first: an edit of the entry row ends (and the rows
    // are sorted again) before the click is placed.
    if (GetFocus() != this)
        SetFocus();
    // Looked up only after the focus change, because the sort that may have run can have moved the
    // rows.
    int row = -1;
    int column = -1;
    const int hit = HitTestCell(point, &row, &column);
    // Column 0 of a size row toggles its flag, and a click on the header there is swallowed.
    // Returning early keeps the base class from handling the click as well.
    if (row >= 0 && row < GetRowCount() && column == 0)
    {
        if (row != 0)
            SetCellValue(row, 0, IsCellChecked(row, 0) ? L"0" : L"1");
        return;
    }
    if (hit == HitCell && column == 1)
    {
        GridCellStyle style;
        style.borders[BorderBottom] = SolidBlack();
        // The control is chosen again at each click because the entry row moves. With three sizes
        // it is row 4; after a fourth is added, row 4 holds a size and must become static again.
        style.control = row == GetRowCount() ? kEditControlId : kStaticControlId;
        ApplyCellStyle(row, column, style);
    }
    CGXGridWnd::OnLButtonDown(flags, point);
}

void CQELGridWnd::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const std::vector<int> rows = GetSelectedRows();
    const bool modified = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0;
    const bool arrow = key == VK_UP || key == VK_DOWN;
    if (key == VK_SPACE && flags != 0)
    {
        std::vector<int> sizeRows;
        // The header and the entry row have no flag to toggle, even when they are selected.
        for (int row : rows)
            if (row != 0 && row != GetRowCount())
                sizeRows.push_back(row);
        if (rows.empty())
            return;
        if (!sizeRows.empty())
        {
            const CString first = GetCellText(sizeRows.front(), 0);
            // Equal flags are all flipped; mixed ones all take the first row's flag. So "1", "0",
            // "0" become "1", "1", "1", and the next space turns them all to "0".
            const bool same = std::all_of(sizeRows.begin(), sizeRows.end(),
                                          [&](int row) { return GetCellText(row, 0) == first; });
            for (int row : sizeRows)
                SetCellValue(row, 0, same ? (first == L"1" ? L"0" : L"1") : first);
        }
    }
    else if (arrow && !modified)
    {
        if (rows.empty())
            return;
        // Drawing is held while the rows change so that the grid repaints once, not row by row.
        HoldDrawing(true);
        for (int row : rows)
            SelectCell(row, 1, false);
        HoldDrawing(false);
        Redraw(RedrawNow, TRUE);
    }
    CGXGridWnd::OnKeyDown(key, repeat, flags);
}

void CQELGridWnd::OnMouseMove(UINT, CPoint)
{
    // Only the cursor: a mouse passing over the grid does not take the focus from
    // the control the user is typing in.
    ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    // Passes the message to the default window procedure and so bypasses the base grid's own
    // mouse-move handler.
    Default();
}
