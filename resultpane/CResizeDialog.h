// A dialog laid out by the layout engine as it changes size.
#pragma once

#include "CResize.h"

class CResizeDialog : public CDialog, public CResize
{
public:
    CResizeDialog(UINT templateId, CWnd* parent, UINT flags);

protected:
    BOOL OnInitDialog() override;
    virtual afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);

    DECLARE_MESSAGE_MAP()
};
