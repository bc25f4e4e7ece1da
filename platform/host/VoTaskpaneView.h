// A task pane of the host window: a window of its own in which it hosts one
// ActiveX control as that control's container (client site and in-place site).
#pragma once

#include "LiveHostObject.h"

#include <VoPublished.h>
#include <atlcom.h>
#include <com/TypeCatalogue.h>
#include <oleidl.h>

#include <string>

namespace vortell
{
class VoTaskpaneView : public CComObjectRootEx<CComSingleThreadModel>,
                       public LiveHostObject,
                       public IVoTaskpaneView,
                       public IConnectionPointContainerImpl<VoTaskpaneView>,
                       public IOleClientSite,
                       public IOleInPlaceSite
{
public:
    BEGIN_COM_MAP(VoTaskpaneView)
    COM_INTERFACE_ENTRY(IVoTaskpaneView)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
    COM_INTERFACE_ENTRY(IOleClientSite)
    COM_INTERFACE_ENTRY(IOleInPlaceSite)
    END_COM_MAP()

    BEGIN_CONNECTION_POINT_MAP(VoTaskpaneView)
    CONNECTION_POINT_ENTRY(m_events)
    END_CONNECTION_POINT_MAP()

    // Makes the pane's window (hidden); false when the window system refuses.
    bool Initialise(const std::wstring& bitmap, const std::wstring& tooltip);
    void FinalRelease();

    STDMETHOD(AddControl)(BSTR progId, BSTR licence, IUnknown** control) override;
    STDMETHOD(ShowView)() override;
    STDMETHOD(HideView)() override;
    STDMETHOD(DeleteView)() override;

    STDMETHOD(ShowObject)() override;

    STDMETHOD(GetWindow)(HWND* window) override;
    STDMETHOD(CanInPlaceActivate)() override;
    STDMETHOD(OnInPlaceActivate)() override;
    STDMETHOD(OnUIActivate)() override;
    STDMETHOD(GetWindowContext)(RECT* position, RECT* clip) override;
    STDMETHOD(OnUIDeactivate)(BOOL undoable) override;
    STDMETHOD(OnInPlaceDeactivate)() override;

    HWND Window() const { return m_window; }
    const std::wstring& Bitmap() const { return m_bitmap; }
    const std::wstring& Tooltip() const { return m_tooltip; }
    bool Deleted() const { return m_deleted; }
    bool HasControl() const { return m_control != nullptr; }
    bool ControlActive() const { return m_controlActive; }
    // Lets the control of this pane see a message for one of the pane's windows
    // before it is dispatched; true when the control took it.
    bool PreTranslate(MSG* message);

    // How the application's type library describes DTaskpaneViewEvents.
    static com::InterfaceDescription DescribeEvents();

    CComConnectionPoint m_events{this, __uuidof(DTaskpaneViewEvents)};

private:
    void CloseControl();

    HWND m_window = nullptr;
    std::wstring m_bitmap;
    std::wstring m_tooltip;
    CComPtr<IUnknown> m_control;
    bool m_controlActive = false;
    bool m_uiActive = false;
    bool m_deleted = false;
};
} // namespace vortell
