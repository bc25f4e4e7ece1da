// A combo box control of a dialog; here the drop-down list kind.
#pragma once

#include "CWnd.h"

#include <string>

// A thin layer over the control's messages; the items and the selection live in the window.
class CComboBox : public CWnd
{
public:
    int AddString(LPCWSTR text)
    {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    // CB_ERR without a selection.
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // An index of -1 clears the selection, and CB_ERR is then the normal result.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, index)); }
    void GetLBText(int index, CString& text) const
    {
        const auto length = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, index));
        if (length == CB_ERR)
        {
            // A bad index leaves the text empty, not unchanged.
            text.Empty();
            return;
        }
        // The reported length leaves out the terminator, so five characters need room for six.
        std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessage(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer.data()));
        text = buffer.c_str();
    }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
};
