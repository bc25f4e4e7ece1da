/*
 * Moves values between a dialog's controls and its members: PrepareCtrl turns an id into a window
 * or throws, and the direction flag decides which way DDX_Text copies.
 */
#include "mfc/CDataExchange.h"

#include "mfc/CNotSupportedException.h"
#include "mfc/CWnd.h"

#include <string>

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = nullptr;
    m_pDlgWnd->GetDlgItem(id, &control);
    if (!control)
        AfxThrowNotSupportedException();
    return control;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // The exchange can run many times; only the first run attaches the control.
    if (control.m_hWnd)
        return;
    if (!control.SubclassWindow(dx->PrepareCtrl(id)))
        AfxThrowNotSupportedException();
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    const HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
    {
        const int length = ::GetWindowTextLengthW(control);
        std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
        ::GetWindowTextW(control, buffer.data(), length + 1);
        // Stops at the terminator, as the reported length may exceed the real one.
        value = buffer.c_str();
    }
    else
        ::SetWindowTextW(control, value);
}
