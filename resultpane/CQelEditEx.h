// The edit box of a rule-limit field: when the mouse rests over it, it asks the
// pane's control for the field's help pop-up (the add-in shows it).
#pragma once

#include <afxcmn.h>

class CQelEditEx : public CEdit
{
public:
    CQelEditEx() = default;

    // The id reported with the help request: the pane dialog gives each field its
    // own control id.
    void SetTooltipId(int id) { m_tooltipId = id; }
    int GetTooltipId() const { return m_tooltipId; }

    // Keeps a text of digits and decimal points and puts anything else back to the
    // last such text; an empty text is left alone.
    void ValidateText();

    INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* info) const override;

protected:
    void PreSubclassWindow() override;
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    int m_tooltipId = 0;
    CString m_lastValidText;
};
