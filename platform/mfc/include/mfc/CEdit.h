// The framework's edit control.
#pragma once

#include "CWnd.h"

// Wraps the system's edit control: Create makes the window, and the other methods each send it one
// message, so the text, selection, limit and modified flag live in the control and not in this
// object.
class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)

public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(L"Edit", nullptr, style, rect, parent, id);
    }
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        static_cast<void>(noScroll);
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    }
    // Passes addresses for both ends because the message's return value packs them into 16 bits
    // each; a selection from 70000 to 70010 comes back whole only this way.
    void GetSel(int& start, int& end) const
    {
        DWORD from = 0, to = 0;
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        start = static_cast<int>(from);
        end = static_cast<int>(to);
    }
    void ReplaceSel(LPCWSTR text) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text)); }
    void LimitText(int limit = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit)); }
    BOOL SetReadOnly(BOOL readOnly = TRUE)
    {
        return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly)));
    }
    BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL modified = TRUE)
    {
        SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified));
    }
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
};
