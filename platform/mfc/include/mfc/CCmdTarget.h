// The framework's base of every object that handles messages and commands
// through a message map.
#pragma once

#include "CObject.h"
#include "DispatchMap.h"
#include "MessageMap.h"

#include <oaidl.h>

// The IDispatch of an object with automation enabled; made by the framework's
// automation layer (mfc_control), which answers calls from the dispatch map.
struct AFX_AUTOMATION
{
    virtual ~AFX_AUTOMATION() = default;
    virtual IDispatch* GetDispatch() = 0;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;
    ~CCmdTarget() override;

    // COM identity. An object starts with one reference, its creator's; the last
    // release calls OnFinalRelease.
    DWORD ExternalAddRef();
    DWORD ExternalRelease();
    HRESULT ExternalQueryInterface(const void* iid, void** object);
    // Gives the object an IDispatch that answers from its dispatch map; that
    // IDispatch is also its IUnknown (defined with the automation layer, mfc_control).
    void EnableAutomation();
    // Null unless automation is enabled.
    IDispatch* GetIDispatch(BOOL addRef);

    // Routes a command (nCode 0) or control notification of a control to this
    // object's message map; TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, WPARAM wParam, LPARAM lParam);

    static const AFX_DISPMAP* GetThisDispatchMap();
    virtual const AFX_DISPMAP* GetDispatchMap() const;

protected:
    // The interface of this object for iid without a reference, or null.
    virtual IUnknown* GetInterface(REFIID iid);
    // Deletes the object.
    virtual void OnFinalRelease();

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Calls the entries of the map chain that match, most derived first, until one
    // handles the message. Entries of WM_COMMAND and WM_NOTIFY also match code and
    // the id range. key is the message as the map names it (WM_CTLCOLOR for every
    // colour message); the handlers get the message itself.
    BOOL DispatchToMap(UINT key, UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam,
                       LRESULT* result);

    LONG m_dwRef = 1;
    AFX_AUTOMATION* m_pAutomation = nullptr;
};
