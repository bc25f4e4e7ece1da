// The edit control: a cell's text is edited in an edit window laid over the cell.
// Each keystroke that would change the text is first offered to ValidateString;
// a refused one is dropped. Enter and Tab end the editing, Escape drops the edit;
// losing the keyboard focus ends it as well.
#pragma once

#include "grid/CGXControl.h"

#include <afxcmn.h>

class CGXEditControl : public CEdit, public CGXControl
{
    DECLARE_DYNAMIC(CGXEditControl)
    DECLARE_GRID_CONTROL(CGXEditControl, )

public:
    // id: the child id of the edit window.
    CGXEditControl(CGXGridWnd* grid, UINT id);
    ~CGXEditControl() override;

    bool CanEdit() const override;
    void BeginEditing(int row, int col, const CRect& rect) override;
    BOOL OnEndEditing() override;

protected:
    afx_msg void OnChar(UINT character, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The text the editor would hold after the keystroke (a character, backspace or
    // delete), and whether the keystroke changes it at all.
    bool ProposedText(UINT key, bool deleteKey, CString& proposed) const;
    // Runs the edit's own handling of the keystroke when the text it proposes is valid.
    void TakeKeystroke(UINT key, bool deleteKey);

    UINT m_id;
    int m_row = 0;
    int m_col = 0;
};
