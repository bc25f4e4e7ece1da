// The framework's progress bar control.
#pragma once

#include "CWnd.h"

// Drives the system's progress bar by messages; range, position and step are kept by the control.
class CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)

public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create(PROGRESS_CLASSW, nullptr, style, rect, parent, id);
    }
    // Both limits travel in one LPARAM as 16-bit halves, so an upper limit such as 100000 needs
    // SetRange32.
    void SetRange(short lower, short upper)
    {
        SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper));
    }
    void SetRange32(int lower, int upper)
    {
        SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper);
    }
    // Returns the position before the change, as OffsetPos does.
    int SetPos(int position)
    {
        return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(position)));
    }
    int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
    int OffsetPos(int delta)
    {
        return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta)));
    }
    int SetStep(int step)
    {
        return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step)));
    }
    // Moves by the SetStep amount, and starts again from the minimum once the range is passed.
    int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
};
