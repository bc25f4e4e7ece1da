/*
 * Runs a dialog template as a modeless window (Create) or a modal one (DoModal). Both hook window
 * creation around the system call, so that the new window is tied to this object and its messages
 * reach the message map. The map leads initialisation, OK and Cancel to OnInitDialog, OnOK and
 * OnCancel, which move data between controls and members and end the dialog.
 */
#include "mfc/CDialog.h"

#include "mfc/ModuleState.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace
{
// The dialog's messages reach the object through its window procedure; the
// dialog procedure leaves everything to the dialog manager.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}
} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, HandleOK)
ON_COMMAND(IDCANCEL, HandleCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCEW(templateId)), m_pParentWnd(parent)
{
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_lpszTemplateName = MAKEINTRESOURCEW(templateId);
    m_nIDHelp = templateId;
    // A null parent keeps the one given to the constructor.
    if (parent)
        m_pParentWnd = parent;
    AfxHookWindowCreate(this);
    HWND made = nullptr;
    try
    {
        made = ::CreateDialogParamW(AfxGetResourceHandle(), m_lpszTemplateName,
                                    m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, AfxDlgProc, 0);
    }
    catch (...)
    {
        // The hook must not outlast a failed call, or it would still name this object when another
        // window is created.
        AfxUnhookWindowCreate();
        throw;
    }
    AfxUnhookWindowCreate();
    // The hook may have attached a window before creation failed; that handle is dropped.
    if (!made && m_hWnd)
        Detach();
    return made != nullptr;
}

INT_PTR CDialog::DoModal()
{
    AfxHookWindowCreate(this);
    INT_PTR result = -1;
    try
    {
        result = ::DialogBoxParamW(AfxGetResourceHandle(), m_lpszTemplateName,
                                   m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, AfxDlgProc, 0);
    }
    catch (...)
    {
        AfxUnhookWindowCreate();
        throw;
    }
    AfxUnhookWindowCreate();
    return result;
}

void CDialog::EndDialog(int result)
{
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::PreTranslateMessage(MSG* message)
{
    // Tooltips see the dialog's mouse messages too.
    if (CWnd::PreTranslateMessage(message))
        return TRUE;
    // Only keyboard and mouse messages go to the dialog manager: WM_TIMER (0x113) lies between the
    // two ranges and is left to normal dispatch.
    const bool input = (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST) ||
                       (message->message >= WM_MOUSEFIRST && message->message <= WM_MOUSELAST);
    return input && ::IsDialogMessageW(m_hWnd, message);
}

void CDialog::SetDefID(UINT id)
{
    SendMessage(DM_SETDEFID, id);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    // TRUE says that the first argument is a window handle; with 0 there, as in the two methods
    // below, it is a direction: 0 next, 1 previous.
    if (control)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

void CDialog::NextDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

void CDialog::OnOK()
{
    // When the data exchange fails the dialog stays open, so the user can correct the input.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::HandleOK()
{
    OnOK();
}

void CDialog::HandleCancel()
{
    OnCancel();
}
