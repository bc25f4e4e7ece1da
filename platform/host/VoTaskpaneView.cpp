/*
 * Hosts one OLE control in a popup window and acts as its client site. Initialise makes the hidden
 * window; AddControl then creates the control and activates it there, during which the control
 * reports back through OnInPlaceActivate. ShowView, HideView and DeleteView act on the window and
 * fire events to the sinks. After DeleteView the view refuses further use, while FinalRelease
 * cleans up a view that was dropped without it.
 */
#include "VoTaskpaneView.h"

#include <objidl.h>

namespace vortell
{
namespace
{
constexpr wchar_t kPaneClass[] = L"VortellTaskPane";
constexpr int kPaneWidth = 300;
constexpr int kPaneHeight = 700;

void RegisterPaneClass()
{
    // A second pane finds the class already there; registering the same name twice would fail.
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(nullptr, kPaneClass, &existing))
        return;
    WNDCLASSEXW paneClass{};
    paneClass.cbSize = sizeof(paneClass);
    paneClass.lpfnWndProc = DefWindowProcW;
    paneClass.lpszClassName = kPaneClass;
    RegisterClassExW(&paneClass);
}
} // namespace

bool VoTaskpaneView::Initialise(const std::wstring& bitmap, const std::wstring& tooltip)
{
    m_bitmap = bitmap;
    m_tooltip = tooltip;
    RegisterPaneClass();
    // Without WS_VISIBLE the window stays hidden until ShowView. WS_CLIPCHILDREN keeps the pane
    // from painting over the control.
    m_window = CreateWindowExW(0, kPaneClass, tooltip.c_str(), WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                               kPaneWidth, kPaneHeight, nullptr, nullptr, nullptr, nullptr);
    return m_window != nullptr;
}

void VoTaskpaneView::FinalRelease()
{
    // The control goes first, while its parent window still exists. No event is fired on this
    // path.
    CloseControl();
    if (m_window != nullptr && IsWindow(m_window))
        DestroyWindow(m_window);
    m_window = nullptr;
}

STDMETHODIMP VoTaskpaneView::AddControl(BSTR progId, BSTR, IUnknown** control)
{
    if (control == nullptr)
        return E_POINTER;
    *control = nullptr;
    // One control at a time. A failed attempt empties m_control again, so the caller may retry.
    if (m_deleted || m_control != nullptr)
        return E_UNEXPECTED;
    CLSID clsid{};
    if (const HRESULT hr = CLSIDFromProgID(progId, &clsid); FAILED(hr))
        return hr;
    CComPtr<IUnknown> created;
    if (const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER,
                                            __uuidof(IUnknown), reinterpret_cast<void**>(&created));
        FAILED(hr))
        return hr;
    CComQIPtr<IOleObject> object(created);
    if (object == nullptr)
        return E_NOINTERFACE;
    // The control is given its site before it is activated, as its class asks, and
    // starts from a new state: the host keeps no control state between sessions.
    object->SetClientSite(this);
    // Stored before InitNew and DoVerb, so that CloseControl can undo the setup if either fails.
    m_control = created;
    if (CComQIPtr<IPersistStreamInit> persist(created); persist != nullptr)
    {
        if (const HRESULT hr = persist->InitNew(); FAILED(hr))
        {
            CloseControl();
            return hr;
        }
    }
    RECT position{};
    GetWindowContext(&position, nullptr);
    const HRESULT activated =
        object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_window, &position);
    // A success code is not enough: m_controlActive shows that the control really called
    // OnInPlaceActivate. If it did not, the caller gets E_FAIL.
    if (FAILED(activated) || !m_controlActive)
    {
        CloseControl();
        return FAILED(activated) ? activated : E_FAIL;
    }
    return m_control.CopyTo(control);
}

STDMETHODIMP VoTaskpaneView::ShowView()
{
    if (m_deleted)
        return E_UNEXPECTED;
    ShowWindow(m_window, SW_SHOW);
    m_events.Fire(voTaskpaneEventShown);
    return S_OK;
}

STDMETHODIMP VoTaskpaneView::HideView()
{
    if (m_deleted)
        return E_UNEXPECTED;
    ShowWindow(m_window, SW_HIDE);
    m_events.Fire(voTaskpaneEventHidden);
    return S_OK;
}

STDMETHODIMP VoTaskpaneView::DeleteView()
{
    if (m_deleted)
        return S_FALSE;
    // The caller may hold its reference only through the sinks' handlers.
    const CComPtr<IVoTaskpaneView> keep(this);
    // Set before the event, so a sink that calls DeleteView again gets S_FALSE and one that calls
    // ShowView gets E_UNEXPECTED.
    m_deleted = true;
    // Sinks hear of it while the control and the window still exist.
    m_events.Fire(voTaskpaneEventDestroying);
    CloseControl();
    if (m_window != nullptr && IsWindow(m_window))
        DestroyWindow(m_window);
    m_window = nullptr;
    return S_OK;
}

void VoTaskpaneView::CloseControl()
{
    // Taken from the member first: closing may call back into this view.
    CComPtr<IUnknown> control;
    // Moves the reference without changing its count. A nested call then finds m_control empty and
    // returns.
    control.Attach(m_control.Detach());
    if (control == nullptr)
        return;
    if (CComQIPtr<IOleObject> object(control); object != nullptr)
    {
        // Closed before the site is cleared, so the control can still report its deactivation to
        // this view.
        object->Close(OLECLOSE_NOSAVE);
        object->SetClientSite(nullptr);
    }
}

bool VoTaskpaneView::PreTranslate(MSG* message)
{
    // Takes only messages for the pane's window or a window inside it.
    if (m_control == nullptr || m_window == nullptr || message == nullptr ||
        (message->hwnd != m_window && !IsChild(m_window, message->hwnd)))
        return false;
    // Held: the control's handling may delete this pane.
    const CComPtr<IUnknown> control(m_control);
    const CComQIPtr<IOleInPlaceActiveObject> active(control);
    // TranslateAccelerator returns S_OK only when it used the message. S_FALSE or an error gives
    // false, so the caller can process the message as usual.
    return active != nullptr && active->TranslateAccelerator(message) == S_OK;
}

STDMETHODIMP VoTaskpaneView::ShowObject()
{
    return S_OK;
}

STDMETHODIMP VoTaskpaneView::GetWindow(HWND* window)
{
    if (window == nullptr)
        return E_POINTER;
    *window = m_window;
    return m_window != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP VoTaskpaneView::CanInPlaceActivate()
{
    return m_deleted || m_window == nullptr ? S_FALSE : S_OK;
}

STDMETHODIMP VoTaskpaneView::OnInPlaceActivate()
{
    m_controlActive = true;
    return S_OK;
}

STDMETHODIMP VoTaskpaneView::OnUIActivate()
{
    m_uiActive = true;
    return S_OK;
}

// Both rectangles are the whole client area, or empty without a window. Either pointer may be
// null; AddControl asks for the position only.
STDMETHODIMP VoTaskpaneView::GetWindowContext(RECT* position, RECT* clip)
{
    RECT client{};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    if (position != nullptr)
        *position = client;
    if (clip != nullptr)
        *clip = client;
    return S_OK;
}

STDMETHODIMP VoTaskpaneView::OnUIDeactivate(BOOL)
{
    m_uiActive = false;
    return S_OK;
}

STDMETHODIMP VoTaskpaneView::OnInPlaceDeactivate()
{
    m_controlActive = false;
    return S_OK;
}

com::InterfaceDescription VoTaskpaneView::DescribeEvents()
{
    com::InterfaceDescription events;
    events.iid = __uuidof(DTaskpaneViewEvents);
    events.name = L"DTaskpaneViewEvents";
    events.helpString = L"Events of a task pane";
    // The ids must match those passed to m_events.Fire. These events carry no arguments.
    events.members = {
        {voTaskpaneEventShown, L"PaneShown", INVOKE_FUNC, {}, VT_EMPTY, {}},
        {voTaskpaneEventHidden, L"PaneHidden", INVOKE_FUNC, {}, VT_EMPTY, {}},
        {voTaskpaneEventDestroying, L"PaneDestroying", INVOKE_FUNC, {}, VT_EMPTY, {}},
    };
    return events;
}
} // namespace vortell
