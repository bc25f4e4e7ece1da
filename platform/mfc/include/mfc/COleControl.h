// The framework's ActiveX control: a window object that is also a COM object. A
// container gives it a client site (IOleObject::SetClientSite) and activates it
// in place (DoVerb), which creates the control's window as a child of the site's
// window; callers reach its methods through IDispatch (the dispatch map) and hear
// its events through the connection point of its event interface (the event map).
// The Properties verb shows the control's property pages (its property page ids)
// in a property frame. A container keeps the control's state through IPersistStreamInit: a new
// control is reset (InitNew) or loaded (Load) once, and can be saved at any time.
#pragma once

#include "CWnd.h"

#include <objidl.h>
#include <ocidl.h>
#include <oleidl.h>

#include <memory>
#include <string>

class CComConnectionPoint;
class CDC;
class CPropExchange;

class COleControl : public CWnd
{
    DECLARE_DYNAMIC(COleControl)

public:
    COleControl();
    ~COleControl() override;

    // The control's dispatch interface and its event interface; called by the
    // derived class's constructor.
    void InitializeIIDs(const IID* dispatchIid, const IID* eventIid);

    // Fires an event to every connected sink: params are VTS_ codes and the
    // arguments follow in their C++ types (see DispatchMap.h).
    void FireEvent(DISPID id, const BYTE* params, ...);

    // Activates the control in its site's window (creating its window), and with
    // uiActivate also tells the site of user-interface activation.
    BOOL OnActivateInPlace(BOOL uiActivate, LPMSG message);
    BOOL IsInPlaceActive() const { return m_inPlaceActive; }
    BOOL IsUIActive() const { return m_uiActive; }

    static const AFX_EVENTMAP* GetThisEventMap();
    virtual const AFX_EVENTMAP* GetEventMap() const;

    // Exchanges the control's persistent properties in one direction or the other.
    // The framework's own are none: the stand-in has no stock properties or extent.
    virtual void DoPropExchange(CPropExchange* exchange);
    // A new control's state: DoPropExchange with every property's default.
    virtual void OnResetState();
    // The version of the properties, in DoPropExchange; see CPropExchange.
    BOOL ExchangeVersion(CPropExchange* exchange, DWORD defaultVersion, BOOL convert = TRUE);
    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    BOOL IsModified() const { return m_bModified; }

    // The Properties verb: the control's property pages in a modal frame owned by
    // parent, titled with the control's registered type name.
    virtual BOOL OnProperties(LPMSG message, HWND parent, LPCRECT position);

protected:
    // Draws the control into bounds (its client rectangle).
    virtual void OnDraw(CDC* dc, const CRect& bounds, const CRect& invalid);

    IUnknown* GetInterface(REFIID iid) override;
    // The classes of the control's property pages (BEGIN_PROPPAGEIDS); none here.
    virtual LPCLSID GetPropPageIDs(ULONG& count);
    // Destroys the window and deletes the control; while this module is handling
    // a message or firing an event, once that has returned.
    void OnFinalRelease() override;

    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    class XOleObject;
    class XInPlaceObject;
    class XConnectionPoints;
    class XActiveObject;
    class XPersistStreamInit;
    class XSpecifyPropertyPages;

    HRESULT DoVerb(LONG verb);
    // The user type name the control's class is registered with; empty when none.
    std::wstring RegisteredTypeName();
    HRESULT InitNew();
    HRESULT Load(IStream* stream);
    HRESULT Save(IStream* stream, BOOL clearDirty);
    HRESULT SetClientSite(IOleClientSite* site);
    void InPlaceDeactivate();

    IID m_dispatchIid{};
    std::unique_ptr<XOleObject> m_xOleObject;
    std::unique_ptr<XInPlaceObject> m_xInPlaceObject;
    std::unique_ptr<XConnectionPoints> m_xConnectionPoints;
    std::unique_ptr<XActiveObject> m_xActiveObject;
    std::unique_ptr<XPersistStreamInit> m_xPersistStreamInit;
    std::unique_ptr<XSpecifyPropertyPages> m_xSpecifyPropertyPages;
    std::unique_ptr<CComConnectionPoint> m_events;
    IOleClientSite* m_clientSite = nullptr;
    IOleInPlaceSite* m_inPlaceSite = nullptr;
    BOOL m_inPlaceActive = FALSE;
    BOOL m_uiActive = FALSE;
    BOOL m_releasing = FALSE;
    BOOL m_initialized = FALSE;
    BOOL m_bModified = FALSE;
    DWORD m_dwVersionLoaded = 0;
};

// The property pages of a control class, in the order a frame shows them.
#define DECLARE_PROPPAGEIDS(class_name)                                                            \
protected:                                                                                         \
    LPCLSID GetPropPageIDs(ULONG& count) override;

#define BEGIN_PROPPAGEIDS(class_name, page_count)                                                  \
    LPCLSID class_name::GetPropPageIDs(ULONG& count)                                               \
    {                                                                                              \
        static CLSID ids[page_count] = {
#define PROPPAGEID(clsid) clsid,
#define END_PROPPAGEIDS(class_name)                                                                \
    }                                                                                              \
    ;                                                                                              \
    count = static_cast<ULONG>(sizeof(ids) / sizeof(ids[0]));                                      \
    return ids;                                                                                    \
    }
