/*
 * The base of the grid's cell controls: it draws the cell's text and gives neutral answers for
 * editing, validation and clicks, which derived controls override. Changes flow back through
 * OnModifyCell to the grid.
 */
#include "grid/CGXControl.h"

#include "grid/CGXGridWnd.h"

CGXControl::CGXControl(CGXGridWnd* grid) : m_grid(grid) {}

CGXControl::~CGXControl() = default;

const orvicade::GridControlClass* CGXControl::ThisControlClass()
{
    static const orvicade::GridControlClass record{L"CGXControl", nullptr};
    return &record;
}

const orvicade::GridControlClass* CGXControl::GetControlClass() const
{
    return ThisControlClass();
}

bool CGXControl::CanEdit() const
{
    return false;
}

void CGXControl::BeginEditing(int, int, const CRect&) {}

BOOL CGXControl::OnEndEditing()
{
    return TRUE;
}

void CGXControl::OnModifyCell()
{
    int row = 0;
    int column = 0;
    // The cell being edited comes first, the current cell stands in for it, and with neither
    // nothing is reported.
    if (m_grid->GetEditingCell(&row, &column) || m_grid->GetCurrentCell(&row, &column))
        m_grid->OnCellModified(row, column);
}

BOOL CGXControl::ValidateString(const CString&)
{
    return TRUE;
}

void CGXControl::OnClickedButton(int, int) {}

void CGXControl::Draw(CDC& dc, const CRect& rect, const orvicade::GridCellStyle& style)
{
    const std::wstring text = style.value.value_or(L"");
    if (text.empty())
        return;
    LOGFONTW log{};
    CFont font;
    CFont* previous = nullptr;
    if (style.font)
    {
        // Adding 36, half of 72, rounds to the nearest pixel: 8 points at 96 dpi give 804 / 72 =
        // 11. The minus sign asks for character height rather than cell height.
        log.lfHeight = -(style.font->pointSize * dc.GetDeviceCaps(LOGPIXELSY) + 36) / 72;
        log.lfWeight = style.font->bold ? FW_BOLD : FW_NORMAL;
        // Copying one character less than the array holds leaves the terminating zero from log{}.
        style.font->faceName.copy(log.lfFaceName, LF_FACESIZE - 1);
        font.CreateFontIndirect(&log);
        previous = dc.SelectObject(&font);
    }
    CRect inner(rect.left + 2, rect.top + 1, rect.right - 2, rect.bottom - 1);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text.c_str(), static_cast<int>(text.size()), &inner,
                style.horizontalAlignment.value_or(DT_LEFT) |
                    style.verticalAlignment.value_or(DT_TOP) | DT_SINGLELINE | DT_NOPREFIX);
    // Deselects font before its destructor deletes it; font is declared outside the block above so
    // that it lasts through DrawText.
    if (previous != nullptr)
        dc.SelectObject(previous);
}
