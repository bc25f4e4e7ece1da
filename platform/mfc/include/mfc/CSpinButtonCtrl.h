// The framework's up-down (spin button) control.
#pragma once

#include "CWnd.h"

// Drives an up-down control by sending UDM_ messages to the attached window, keeping no copy of
// its range, position or base here. The window must be created or attached before the other
// methods are called. The methods ending in 32 carry full int values, while SetRange and SetPos
// pack theirs into 16-bit words.
class CSpinButtonCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSpinButtonCtrl)

public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(UPDOWN_CLASSW, nullptr, style, rect, parent, id);
    }
    CWnd* SetBuddy(CWnd* buddy)
    {
        return CWnd::FromHandle(reinterpret_cast<HWND>(
            SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr))));
    }
    CWnd* GetBuddy() const
    {
        return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
    }
    int SetBase(int base)
    {
        return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base)));
    }
    UINT GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
    void SetRange(short lower, short upper)
    {
        // The control reads the maximum from the low word and the minimum from the high one, hence
        // upper first: SetRange(0, 100) sends 0x00000064.
        SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower));
    }
    void SetRange32(int lower, int upper)
    {
        SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
    }
    void GetRange32(int& lower, int& upper) const
    {
        SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                    reinterpret_cast<LPARAM>(&upper));
    }
    int SetPos(int position)
    {
        // Only the low 16 bits survive the packing, so 70000 would arrive as 4464; SetPos32 takes
        // such values.
        return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(position, 0)));
    }
    int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
    int SetPos32(int position) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, position)); }
    int GetPos32(BOOL* error = nullptr) const
    {
        return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
    }
};
