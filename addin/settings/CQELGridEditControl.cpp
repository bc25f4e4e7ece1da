/*
 * Filters the characters of a typed size and remembers the last text it accepted. When a changed
 * edit ends, that text is compared with the entry cell to decide whether the grid's sort takes the
 * entry row in.
 */
#include "CQELGridEditControl.h"

#include "CQELGridWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CQELGridEditControl, CGXEditControl)
IMPLEMENT_GRID_CONTROL(CQELGridEditControl, CGXEditControl)

CQELGridEditControl::CQELGridEditControl(CQELGridWnd* grid, UINT id)
    : CGXEditControl(grid, id), m_owner(grid)
{
}

BOOL CQELGridEditControl::ValidateString(const CString& text)
{
    const std::wstring_view typed(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    if (!std::all_of(typed.begin(), typed.end(),
                     [](wchar_t c) { return (c >= L'0' && c <= L'9') || c == L'.'; }))
        return FALSE;
    m_lastAccepted = text;
    return TRUE;
}

void CQELGridEditControl::OnModifyCell()
{
    m_modified = 1;
}

BOOL CQELGridEditControl::OnEndEditing()
{
    CGXEditControl::OnEndEditing();
    if (m_modified)
    {
        const int rows = m_owner->GetRowCount();
        const CString entry = m_owner->GetCellText(rows, 1);
        m_modified = 0;
        // The bound is exclusive: with the entry row at 4, a bound of 5 includes it and 4 leaves
        // it out. The flag is cleared beforehand because the sort can open a message box.
        m_owner->SortHoleSizeGrid(!m_lastAccepted.IsEmpty() && m_lastAccepted == entry ? rows + 1
                                                                                       : rows);
        m_owner->SendMessage(CQELGridWnd::kEditEndedMessage, 0, 0);
    }
    m_modified = 0;
    return TRUE;
}
