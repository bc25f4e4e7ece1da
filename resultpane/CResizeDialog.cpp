/*
 * Routes a dialog's messages into its CResize base: OnInitDialog records the starting size, and
 * each later WM_SIZE is laid out against the size last saved.
 */
#include "CResizeDialog.h"

BEGIN_MESSAGE_MAP(CResizeDialog, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CResizeDialog::CResizeDialog(UINT templateId, CWnd* parent, UINT flags)
    : CDialog(templateId, parent), CResize(this, flags)
{
}

BOOL CResizeDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitLayout();
    return TRUE;
}

void CResizeDialog::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    DoLayout();
}

void CResizeDialog::OnGetMinMaxInfo(MINMAXINFO* info)
{
    FillMinMaxInfo(info);
}
