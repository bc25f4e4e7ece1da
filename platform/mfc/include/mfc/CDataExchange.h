// Data exchange between a dialog's controls and its members (DoDataExchange).
#pragma once

#include "CString.h"

#include <windows.h>

class CWnd;

class CDataExchange
{
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The window of a control of the dialog; a missing control is a failure
    // (CNotSupportedException).
    HWND PrepareCtrl(int id);
};

// Attaches the control object to the dialog's control, the first time only.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
