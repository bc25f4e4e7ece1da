/*
 * Shows progress on the same thread that does the work, so the window reacts only when that thread
 * calls it. PumpMessages() lets clicks and paints through and reports a cancel; the button, Escape
 * and the close box do no more to the run than set m_cancelled. Create() may fail, so the pump and
 * both setters check m_hWnd first.
 */
#include "AfrProgressDialog.h"

#include <commctrl.h>

BEGIN_MESSAGE_MAP(AfrProgressDialog, CDialog)
ON_WM_CLOSE()
END_MESSAGE_MAP()

AfrProgressDialog::AfrProgressDialog(CWnd* owner)
{
    if (Create(kTemplateId, owner))
    {
        ShowWindow(SW_SHOWNORMAL);
        RedrawNow();
    }
    m_cancelled = false;
}

AfrProgressDialog::~AfrProgressDialog()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL AfrProgressDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // PBM_SETRANGE packs minimum and maximum into lParam; with 0 and 100, a position of 37 fills
    // 37 percent of the bar.
    SendDlgItemMessageW(m_hWnd, kProgressBarId, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendDlgItemMessageW(m_hWnd, kProgressBarId, PBM_SETPOS, 0, 0);
    return TRUE;
}

bool AfrProgressDialog::PumpMessages()
{
    MSG message{};
    // Only peeked here: AfxPumpMessage() takes the message itself and returns false on WM_QUIT,
    // which ends the loop.
    while (m_hWnd != nullptr && ::PeekMessageW(&message, m_hWnd, 0, 0, PM_NOREMOVE))
        if (!AfxPumpMessage())
            break;
    // The paint message taken from the queue is the one dispatched: taking it and then
    // pumping the next message of the thread would dispatch something else in its place.
    while (::PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessageW(&message);
    return m_cancelled;
}

void AfrProgressDialog::SetProgress(int percent)
{
    if (m_hWnd != nullptr)
        SendDlgItemMessageW(m_hWnd, kProgressBarId, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

void AfrProgressDialog::SetStatusText(const CString& text)
{
    if (m_hWnd == nullptr || ::GetDlgItem(m_hWnd, kStatusTextId) == nullptr)
        return;
    ::SetDlgItemTextW(m_hWnd, kStatusTextId, text.GetString());
    RedrawNow();
}

void AfrProgressDialog::OnOK()
{
    // The base call hides a modeless dialog but keeps its window, which the destructor destroys.
    m_cancelled = true;
    CDialog::OnOK();
}

void AfrProgressDialog::OnCancel()
{
    m_cancelled = true;
    CDialog::OnCancel();
}

void AfrProgressDialog::OnClose()
{
    m_cancelled = true;
    CDialog::OnClose();
}

void AfrProgressDialog::RedrawNow()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
