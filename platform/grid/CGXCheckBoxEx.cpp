/*
 * Draws a cell as a tick box and toggles it on a click. The state is the cell's text, "1" for
 * ticked, so the grid holds it and this object keeps only its appearance options. A click writes
 * the value first and then reports the change.
 */
#include "grid/CGXCheckBoxEx.h"

#include "grid/CGXGridWnd.h"

IMPLEMENT_GRID_CONTROL(CGXCheckBoxEx, CGXControl)

namespace
{
constexpr int kBoxSize = 13;
} // namespace

CGXCheckBoxEx::CGXCheckBoxEx(CGXGridWnd* grid, BOOL centred, BOOL flat, BOOL withText)
    : CGXControl(grid), m_centred(centred), m_flat(flat), m_withText(withText)
{
}

void CGXCheckBoxEx::OnClickedButton(int row, int column)
{
    // Whatever isn't "1" counts as unticked, so an empty cell becomes "1" at its first click.
    const bool ticked = m_grid->GetCellValue(row, column) == L"1";
    m_grid->SetCellValue(row, column, ticked ? L"0" : L"1");
    OnModifyCell();
}

void CGXCheckBoxEx::Draw(CDC& dc, const CRect& rect, const orvicade::GridCellStyle& style)
{
    // In a cell 64 wide, centring leaves (64 - 13) / 2 = 25 pixels on the left.
    const int left = m_centred ? rect.left + (rect.Width() - kBoxSize) / 2 : rect.left + 2;
    const int top = rect.top + (rect.Height() - kBoxSize) / 2;
    const CRect box(left, top, left + kBoxSize, top + kBoxSize);
    dc.FillSolidRect(&box, GetSysColor(COLOR_WINDOW));
    CBrush frame(GetSysColor(m_flat ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW));
    dc.FrameRect(&box, &frame);
    if (style.value.value_or(L"") == L"1")
    {
        CPen tick(PS_SOLID, 2, RGB(0, 0, 0));
        CPen* previous = dc.SelectObject(&tick);
        dc.MoveTo(box.left + 3, box.top + 6);
        dc.LineTo(box.left + 5, box.top + 9);
        dc.LineTo(box.left + 10, box.top + 3);
        // The old pen goes back before tick is destroyed, as a selected pen must not be deleted.
        dc.SelectObject(previous);
    }
    if (m_withText)
    {
        CRect label = rect;
        label.left = box.right + 2;
        CGXControl::Draw(dc, label, style);
    }
}
