// The framework's base of every object that handles messages and commands
// through a message map.
#pragma once

#include "CObject.h"
#include "MessageMap.h"

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;

    // Routes a command (nCode 0) or control notification of a control to this
    // object's message map; TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, WPARAM wParam, LPARAM lParam);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Calls the entries of the map chain that match, most derived first, until one
    // handles the message. Entries of WM_COMMAND and WM_NOTIFY also match code and
    // the id range. key is the message as the map names it (WM_CTLCOLOR for every
    // colour message); the handlers get the message itself.
    BOOL DispatchToMap(UINT key, UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam,
                       LRESULT* result);
};
