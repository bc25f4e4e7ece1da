/*
 * Edits a cell's text in one child edit window that is created at the first edit and reused for
 * later cells. Each typed key is tried on a copy of the text and validated before the window gets
 * it. Leaving the window makes the grid end the edit, which calls back here to store the text and
 * hide the window.
 */
#include "grid/CGXEditControl.h"

#include "grid/CGXGridWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGXEditControl, CEdit)
IMPLEMENT_GRID_CONTROL(CGXEditControl, CGXControl)

BEGIN_MESSAGE_MAP(CGXEditControl, CEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

CGXEditControl::CGXEditControl(CGXGridWnd* grid, UINT id) : CGXControl(grid), m_id(id) {}

CGXEditControl::~CGXEditControl()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CGXEditControl::CanEdit() const
{
    return true;
}

void CGXEditControl::BeginEditing(int row, int col, const CRect& rect)
{
    m_row = row;
    m_col = col;
    // The window is created hidden and shown below, once it has its place and text.
    if (m_hWnd == nullptr)
        Create(WS_CHILD | ES_AUTOHSCROLL, rect, m_grid, m_id);
    else
        MoveWindow(&rect, FALSE);
    SetWindowText(m_grid->GetCellValue(row, col));
    SetSel(0, -1);
    ShowWindow(SW_SHOW);
    SetFocus();
}

BOOL CGXEditControl::OnEndEditing()
{
    if (m_hWnd == nullptr)
        return TRUE;
    CString text;
    GetWindowText(text);
    // The bounds test keeps GetCellValue from throwing for a cell outside the grid. Unchanged text
    // isn't written, so a cell that takes its value from its row gets none of its own.
    if (m_row <= m_grid->GetRowCount() && m_col <= m_grid->GetColCount() &&
        text != m_grid->GetCellValue(m_row, m_col))
        m_grid->SetCellValue(m_row, m_col, text);
    ShowWindow(SW_HIDE);
    return TRUE;
}

// Works out the text a key would leave. With "abcd" and "bc" selected, x gives "axd" and backspace
// "ad". False means the key has nothing to remove.
bool CGXEditControl::ProposedText(UINT key, bool deleteKey, CString& proposed) const
{
    CString text;
    GetWindowText(text);
    int start = 0;
    int end = 0;
    GetSel(start, end);
    std::wstring result = text.GetString();
    auto from =
        static_cast<std::size_t>(std::min({start, end, static_cast<int>(text.GetLength())}));
    auto to = static_cast<std::size_t>(
        std::min(std::max(start, end), static_cast<int>(text.GetLength())));
    if (deleteKey || key == L'\b')
    {
        // With no selection, Delete takes the character after the caret and backspace the one
        // before.
        if (from == to)
        {
            if (deleteKey ? to >= result.size() : from == 0)
                return false;
            if (deleteKey)
                ++to;
            else
                --from;
        }
        result.erase(from, to - from);
    }
    else
        result.replace(from, to - from, 1, static_cast<wchar_t>(key));
    proposed = result.c_str();
    return true;
}

void CGXEditControl::TakeKeystroke(UINT key, bool deleteKey)
{
    CString proposed;
    if (ProposedText(key, deleteKey, proposed) && !ValidateString(proposed))
        return;
    CString before;
    GetWindowText(before);
    // The edit window may still refuse the key, so the text before and after decides whether a
    // change is reported.
    Default();
    CString after;
    GetWindowText(after);
    if (after != before)
        OnModifyCell();
}

void CGXEditControl::OnChar(UINT character, UINT, UINT)
{
    switch (character)
    {
    case L'\r':
    case L'\t':
        // Moving the focus triggers OnKillFocus, and that ends the edit.
        m_grid->SetFocus();
        return;
    case 0x1B:
        // Escape restores the cell's value first, so ending the edit finds nothing to store.
        SetWindowText(m_grid->GetCellValue(m_row, m_col));
        m_grid->SetFocus();
        return;
    default:
        if (character != L'\b' && character < L' ')
            return;
        TakeKeystroke(character, false);
    }
}

void CGXEditControl::OnKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_DELETE)
        TakeKeystroke(0, true);
    else
        Default();
}

void CGXEditControl::OnKillFocus(CWnd*)
{
    Default();
    int row = 0;
    int column = 0;
    // Hiding the window on ending an edit can bring focus loss here again; by then the grid has no
    // editing cell, so the calls don't loop.
    if (m_grid->GetEditingCell(&row, &column) && row == m_row && column == m_col)
        m_grid->EndEditing();
}

LRESULT CGXEditControl::OnGetDlgCode(WPARAM, LPARAM)
{
    // Keeps Enter, Tab and Escape from being taken by a dialog before OnChar sees them.
    return Default() | DLGC_WANTALLKEYS;
}
