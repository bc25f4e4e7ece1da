/*
 * Implements an ActiveX control that is also a window. The host talks to nested interface objects,
 * which forward to the one control and share its reference count. DoVerb leads to
 * OnActivateInPlace, which asks the client site for a place and creates the child window there;
 * InPlaceDeactivate takes it all back. Loading, saving, measuring and resetting run through the
 * same DoPropExchange with different exchange objects. Events go out through a connection point
 * that exists once InitializeIIDs has run.
 */
#include "mfc/COleControl.h"

#include "CResetPropExchange.h"
#include "CStreamPropExchange.h"
#include "mfc/AfxOleLock.h"
#include "mfc/CDC.h"
#include "mfc/COleObjectFactory.h"
#include "mfc/ModuleState.h"

#include <atlcom.h>
#include <proppage.h>

#include <com/ShortBuffer.h>

#include <cstdarg>
#include <vector>

IMPLEMENT_DYNAMIC(COleControl, CWnd)

namespace
{
constexpr wchar_t kControlClass[] = L"QelvaneOleControl";

// The window class of this module's controls; their windows are subclassed to
// AfxWndProc when created.
void RegisterControlClass()
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // A class name can be registered once per module instance, so later activations stop here.
    if (GetClassInfoExW(AfxGetInstanceHandle(), kControlClass, &existing))
        return;
    WNDCLASSEXW controlClass{};
    controlClass.cbSize = sizeof(controlClass);
    // Without CS_DBLCLKS Windows would send the window no double-click messages.
    controlClass.style = CS_DBLCLKS;
    controlClass.lpfnWndProc = DefWindowProcW;
    controlClass.hInstance = AfxGetInstanceHandle();
    controlClass.lpszClassName = kControlClass;
    RegisterClassExW(&controlClass);
}

// The pointer is cleared before Release, because Release may call back into the control, which
// must then find null and not an interface on its way out. A null pointer is left as it is.
template <class Interface>
void ReleaseInto(Interface*& pointer)
{
    if (Interface* held = pointer)
    {
        pointer = nullptr;
        held->Release();
    }
}
} // namespace

// The nested interfaces share the control's identity and count.
class COleControl::XOleObject final : public IOleObject
{
public:
    explicit XOleObject(COleControl* control) : m_control(control) {}
    virtual ~XOleObject() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return m_control->ExternalQueryInterface(&iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_control->ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_control->ExternalRelease(); }

    STDMETHODIMP SetClientSite(IOleClientSite* site) override
    {
        return m_control->SetClientSite(site);
    }
    STDMETHODIMP GetClientSite(IOleClientSite** site) override
    {
        if (site == nullptr)
            return E_POINTER;
        *site = m_control->m_clientSite;
        if (*site != nullptr)
            (*site)->AddRef();
        return S_OK;
    }
    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite* site, LONG, HWND, const RECT*) override
    {
        // A site passed with the verb replaces the stored one first, since activation asks the
        // stored site for its place.
        if (site != nullptr && site != m_control->m_clientSite)
            m_control->SetClientSite(site);
        return m_control->DoVerb(verb);
    }
    STDMETHODIMP Close(DWORD) override
    {
        // Takes down the window and the in-place state but keeps the client site, so a later verb
        // can activate the control again.
        m_control->InPlaceDeactivate();
        return S_OK;
    }
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override
    {
        if (status == nullptr)
            return E_POINTER;
        *status = 0;
        return aspect == DVASPECT_CONTENT ? S_OK : E_INVALIDARG;
    }

private:
    COleControl* m_control;
};

class COleControl::XInPlaceObject final : public IOleInPlaceObject
{
public:
    explicit XInPlaceObject(COleControl* control) : m_control(control) {}
    virtual ~XInPlaceObject() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return m_control->ExternalQueryInterface(&iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_control->ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_control->ExternalRelease(); }

    STDMETHODIMP GetWindow(HWND* window) override
    {
        if (window == nullptr)
            return E_POINTER;
        *window = m_control->m_hWnd;
        // Before activation there is no window: the caller gets null together with E_FAIL.
        return *window != nullptr ? S_OK : E_FAIL;
    }
    STDMETHODIMP InPlaceDeactivate() override
    {
        m_control->InPlaceDeactivate();
        return S_OK;
    }
    STDMETHODIMP SetObjectRects(const RECT* position, const RECT*) override
    {
        if (position == nullptr)
            return E_POINTER;
        // Without a window the position is not kept, because activation reads a fresh rectangle
        // from the site.
        if (m_control->m_hWnd != nullptr)
            m_control->MoveWindow(position);
        return S_OK;
    }

private:
    COleControl* m_control;
};

// Offers at most one connection point, the one for the event interface. Until InitializeIIDs has
// created it, each lookup ends in CONNECT_E_NOCONNECTION.
class COleControl::XConnectionPoints final : public IConnectionPointContainer
{
public:
    explicit XConnectionPoints(COleControl* control) : m_control(control) {}
    virtual ~XConnectionPoints() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return m_control->ExternalQueryInterface(&iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_control->ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_control->ExternalRelease(); }

    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
    {
        if (point == nullptr)
            return E_POINTER;
        *point = nullptr;
        if (!m_control->m_events || m_control->m_events->GetIID() != iid)
            return CONNECT_E_NOCONNECTION;
        *point = m_control->m_events.get();
        (*point)->AddRef();
        return S_OK;
    }

private:
    COleControl* m_control;
};

// Lets the host offer a message to the control before handling it itself. S_OK says that the
// control used it up; S_FALSE, also returned without a window, leaves it to the host.
class COleControl::XActiveObject final : public IOleInPlaceActiveObject
{
public:
    explicit XActiveObject(COleControl* control) : m_control(control) {}
    virtual ~XActiveObject() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return m_control->ExternalQueryInterface(&iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_control->ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_control->ExternalRelease(); }

    STDMETHODIMP TranslateAccelerator(MSG* message) override
    {
        if (message == nullptr)
            return E_POINTER;
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        // A key handler may drop the last reference. While this scope is open the deletion is put
        // off, so the control is still there when the call comes back.
        const CHandlingScope handling;
        return m_control->m_hWnd != nullptr && m_control->PreTranslateMessage(message) ? S_OK
                                                                                       : S_FALSE;
    }

private:
    COleControl* m_control;
};

// Persistence for the host. Load and InitNew are alternatives: once either has succeeded, both
// return E_UNEXPECTED.
class COleControl::XPersistStreamInit final : public IPersistStreamInit
{
public:
    explicit XPersistStreamInit(COleControl* control) : m_control(control) {}
    virtual ~XPersistStreamInit() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return m_control->ExternalQueryInterface(&iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_control->ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_control->ExternalRelease(); }

    STDMETHODIMP GetClassID(CLSID* clsid) override
    {
        if (clsid == nullptr)
            return E_POINTER;
        // The control doesn't store its own class ID; it comes from the factory made for its
        // run-time class. A control without a factory gives E_FAIL.
        const COleObjectFactory* factory = COleObjectFactory::Find(m_control->GetRuntimeClass());
        if (factory == nullptr)
            return E_FAIL;
        *clsid = factory->GetClassID();
        return S_OK;
    }
    STDMETHODIMP IsDirty() override { return m_control->IsModified() ? S_OK : S_FALSE; }
    STDMETHODIMP Load(IStream* stream) override { return m_control->Load(stream); }
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override
    {
        return m_control->Save(stream, clearDirty);
    }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override
    {
        if (size == nullptr)
            return E_POINTER;
        // As many bytes as a save writes now.
        IStream* measure = nullptr;
        // The scratch stream lives in global memory, and TRUE lets the stream free that memory
        // with its last reference.
        HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &measure);
        if (FAILED(hr))
            return hr;
        CStreamPropExchange exchange(measure, FALSE);
        m_control->DoPropExchange(&exchange);
        hr = exchange.Result();
        // Moving by 0 from the current position reports that position. If the exchange wrote 120
        // bytes from the start, size becomes 120.
        if (SUCCEEDED(hr))
            hr = measure->Seek(LARGE_INTEGER{0}, STREAM_SEEK_CUR, size);
        measure->Release();
        return hr;
    }
    STDMETHODIMP InitNew() override { return m_control->InitNew(); }

private:
    COleControl* m_control;
};

class COleControl::XSpecifyPropertyPages final : public ISpecifyPropertyPages
{
public:
    explicit XSpecifyPropertyPages(COleControl* control) : m_control(control) {}
    virtual ~XSpecifyPropertyPages() = default;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        return m_control->ExternalQueryInterface(&iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_control->ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_control->ExternalRelease(); }

    STDMETHODIMP GetPages(CAUUID* pages) override
    {
        if (pages == nullptr)
            return E_POINTER;
        ULONG count = 0;
        const CLSID* ids = m_control->GetPropPageIDs(count);
        // Cleared before the early returns, so the caller sees an empty array both without pages
        // and when the allocation fails.
        pages->cElems = 0;
        pages->pElems = nullptr;
        if (count == 0)
            return S_OK;
        // The host frees this array with CoTaskMemFree, so it must come from the COM allocator.
        pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(count * sizeof(GUID)));
        if (pages->pElems == nullptr)
            return E_OUTOFMEMORY;
        std::copy(ids, ids + count, pages->pElems);
        pages->cElems = count;
        return S_OK;
    }

private:
    COleControl* m_control;
};

BEGIN_MESSAGE_MAP(COleControl, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

COleControl::COleControl()
    : m_xOleObject(std::make_unique<XOleObject>(this)),
      m_xInPlaceObject(std::make_unique<XInPlaceObject>(this)),
      m_xConnectionPoints(std::make_unique<XConnectionPoints>(this)),
      m_xActiveObject(std::make_unique<XActiveObject>(this)),
      m_xPersistStreamInit(std::make_unique<XPersistStreamInit>(this)),
      m_xSpecifyPropertyPages(std::make_unique<XSpecifyPropertyPages>(this))
{
    EnableAutomation();
    // Balanced by the unlock in the destructor, so the module counts as in use for as long as a
    // control lives.
    AfxOleLockApp();
}

COleControl::~COleControl()
{
    // OnFinalRelease has normally destroyed the window by now. This serves a control deleted
    // another way, and by this point overrides of the derived class are no longer reached.
    if (m_hWnd != nullptr)
        DestroyWindow();
    ReleaseInto(m_inPlaceSite);
    ReleaseInto(m_clientSite);
    // The sinks still connected are released with the connection point.
    m_events.reset();
    AfxOleUnlockApp();
}

// Both pointers are dereferenced, so neither may be null. Until this call FireEvent returns
// without doing anything. A second call would replace the connection point and lose the sinks
// connected to the old one.
void COleControl::InitializeIIDs(const IID* dispatchIid, const IID* eventIid)
{
    m_dispatchIid = *dispatchIid;
    m_events = std::make_unique<CComConnectionPoint>(m_xConnectionPoints.get(), *eventIid);
}

// The root of the event maps: no parent map and just the closing entry, so a search that climbs
// the chain ends here.
const AFX_EVENTMAP* COleControl::GetThisEventMap()
{
    static const AFX_EVENTMAP_ENTRY entries[] = {{nullptr, DISPID_UNKNOWN, nullptr}};
    static const AFX_EVENTMAP map = {nullptr, entries};
    return &map;
}

const AFX_EVENTMAP* COleControl::GetEventMap() const
{
    return GetThisEventMap();
}

IUnknown* COleControl::GetInterface(REFIID iid)
{
    if (iid == __uuidof(IOleObject))
        return m_xOleObject.get();
    if (iid == __uuidof(IOleInPlaceObject))
        return m_xInPlaceObject.get();
    if (iid == __uuidof(IConnectionPointContainer))
        return m_xConnectionPoints.get();
    if (iid == __uuidof(IOleInPlaceActiveObject))
        return m_xActiveObject.get();
    // IPersistStreamInit derives from IPersist, so one object answers for both.
    if (iid == __uuidof(IPersistStreamInit) || iid == __uuidof(IPersist))
        return m_xPersistStreamInit.get();
    if (iid == __uuidof(ISpecifyPropertyPages))
        return m_xSpecifyPropertyPages.get();
    // The GUID_NULL test keeps a query for the null ID from matching a control whose dispatch
    // interface was not set.
    if (iid == m_dispatchIid && m_dispatchIid != GUID_NULL)
        return GetIDispatch(FALSE);
    return CWnd::GetInterface(iid);
}

void COleControl::OnFinalRelease()
{
    if (m_releasing)
        return;
    // Destroying the window can take and drop references, which may bring the count to zero again.
    // The flag turns that second arrival away; otherwise the control would be deleted twice.
    m_releasing = TRUE;
    // Runs the deletion later if a handler or an event of the control is still on the stack, since
    // that code goes on using the object after it returns.
    AfxDeferWhileHandling(
        [this]
        {
            // The window goes first, while the derived control is whole.
            if (m_hWnd != nullptr)
                DestroyWindow();
            delete this;
        });
}

// Each code in params describes one variadic argument. The caller must pass exactly these types in
// this order, because va_arg can't check them and a mismatch would also misread the arguments that
// follow.
void COleControl::FireEvent(DISPID id, const BYTE* params, ...)
{
    if (!m_events)
        return;
    const std::size_t count = afx_dispatch::CodeCount(params);
    com::ShortBuffer<VARIANT, 8> arguments(count);
    va_list list;
    va_start(list, params);
    for (std::size_t i = 0; i < count; ++i)
    {
        VARIANT& argument = arguments[i];
        VariantInit(&argument);
        argument.vt = afx_dispatch::TypeOfCode(params[i]);
        switch (argument.vt)
        {
        case VT_I2:
            // A short is promoted to int when passed through the ellipsis, so it has to be read as
            // int and narrowed.
            argument.iVal = static_cast<SHORT>(va_arg(list, int));
            break;
        case VT_I4:
            argument.lVal = va_arg(list, LONG);
            break;
        case VT_I8:
            argument.llVal = va_arg(list, LONGLONG);
            break;
        case VT_BOOL:
            // Automation's true is -1, not 1, so a BOOL can't be copied over directly.
            argument.boolVal = va_arg(list, BOOL) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case VT_BSTR:
            // The VARIANT owns this copy; the loop after the firing frees it.
            argument.bstrVal = SysAllocString(va_arg(list, LPCWSTR));
            break;
        default: // by reference: the caller's variable itself
            argument.byref = va_arg(list, void*);
            break;
        }
    }
    va_end(list);
    {
        // A sink may release the control for good; it goes once the firing is over.
        const CHandlingScope firing;
        m_events->Fire(id, arguments);
    }
    // By-reference entries point at the caller's variables and own nothing, so they are passed
    // over.
    for (VARIANT& argument : arguments)
        if ((argument.vt & VT_BYREF) == 0)
            VariantClear(&argument);
}

HRESULT COleControl::SetClientSite(IOleClientSite* site)
{
    // The new site is referenced before the old one is released. If both are the same object, the
    // other order could drop its last reference and leave a dead pointer.
    if (site != nullptr)
        site->AddRef();
    ReleaseInto(m_clientSite);
    m_clientSite = site;
    return S_OK;
}

HRESULT COleControl::DoVerb(LONG verb)
{
    switch (verb)
    {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
        return OnActivateInPlace(FALSE, nullptr) ? S_OK : E_FAIL;
    case OLEIVERB_UIACTIVATE:
        return OnActivateInPlace(TRUE, nullptr) ? S_OK : E_FAIL;
    case OLEIVERB_PROPERTIES:
    {
        // The in-place site's window becomes the parent of the property dialog. A control that
        // isn't active has no such site and passes null.
        HWND parent = nullptr;
        if (m_inPlaceSite != nullptr)
            m_inPlaceSite->GetWindow(&parent);
        return OnProperties(nullptr, parent, nullptr) ? S_OK : E_FAIL;
    }
    case OLEIVERB_HIDE:
        if (m_hWnd != nullptr)
            ShowWindow(SW_HIDE);
        return S_OK;
    // This is a success code, so a host that tests with FAILED doesn't see an unknown verb as an
    // error.
    default:
        return OLEOBJ_S_INVALIDVERB;
    }
}

// Works in two steps. In-place activation runs if the control isn't active yet; UI activation is
// added on top when asked for. A control already in place that gets TRUE therefore goes straight
// to the second step, and repeating either request changes nothing.
BOOL COleControl::OnActivateInPlace(BOOL uiActivate, LPMSG)
{
    if (!m_inPlaceActive)
    {
        if (m_clientSite == nullptr)
            return FALSE;
        IOleInPlaceSite* site = nullptr;
        if (FAILED(m_clientSite->QueryInterface(__uuidof(IOleInPlaceSite),
                                                reinterpret_cast<void**>(&site))))
            return FALSE;
        HWND parent = nullptr;
        RECT position{};
        RECT clip{};
        // A site refuses with S_FALSE, which FAILED would take for consent, hence the comparison
        // with S_OK.
        if (site->CanInPlaceActivate() != S_OK || FAILED(site->GetWindow(&parent)) ||
            FAILED(site->GetWindowContext(&position, &clip)))
        {
            site->Release();
            return FALSE;
        }
        // The reference from QueryInterface passes to the member, and InPlaceDeactivate gives it
        // back.
        m_inPlaceSite = site;
        // Set before the window is created: if CreateEx fails, InPlaceDeactivate has to undo the
        // activation, and it returns at once while this flag is clear.
        m_inPlaceActive = TRUE;
        site->OnInPlaceActivate();
        RegisterControlClass();
        if (!CreateEx(0, kControlClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, position,
                      CWnd::FromHandle(parent), 0))
        {
            InPlaceDeactivate();
            return FALSE;
        }
    }
    if (uiActivate && !m_uiActive && m_inPlaceSite != nullptr)
    {
        m_uiActive = TRUE;
        m_inPlaceSite->OnUIActivate();
    }
    return TRUE;
}

void COleControl::InPlaceDeactivate()
{
    if (!m_inPlaceActive)
        return;
    // Held: the site may release the control when told.
    ExternalAddRef();
    // The state moves into locals and is cleared before any outside call. Destroying the window or
    // telling the site can lead back into this method, and the nested call then ends at the first
    // test without notifying or releasing the site twice.
    IOleInPlaceSite* site = m_inPlaceSite;
    m_inPlaceSite = nullptr;
    const BOOL wasUIActive = m_uiActive;
    m_uiActive = FALSE;
    m_inPlaceActive = FALSE;
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (site != nullptr)
    {
        // Reported in the reverse order of activation: first the UI state, then the place itself.
        if (wasUIActive)
            site->OnUIDeactivate(FALSE);
        site->OnInPlaceDeactivate();
        site->Release();
    }
    // This may drop the last reference, so no member may be used after it.
    ExternalRelease();
}

// The base control has no pages. An override sets count and returns an array that must stay valid
// after the return, since GetPages and OnProperties read it then.
LPCLSID COleControl::GetPropPageIDs(ULONG& count)
{
    count = 0;
    return nullptr;
}

BOOL COleControl::OnProperties(LPMSG, HWND parent, LPCRECT)
{
    ULONG count = 0;
    LPCLSID pages = GetPropPageIDs(count);
    IUnknown* self = GetInterface(__uuidof(IUnknown));
    // The frame gets this control as its one object. The caption is the registered type name, or
    // empty if none can be read.
    return SUCCEEDED(OleCreatePropertyFrame(parent, 0, 0, RegisteredTypeName().c_str(), 1, &self,
                                            count, pages, 0, 0, nullptr));
}

std::wstring COleControl::RegisteredTypeName()
{
    const COleObjectFactory* factory = COleObjectFactory::Find(GetRuntimeClass());
    if (factory == nullptr)
        return {};
    wchar_t clsid[CHARS_IN_GUID] = {};
    StringFromGUID2(factory->GetClassID(), clsid, CHARS_IN_GUID);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + clsid).c_str(), 0, KEY_READ,
                      &key) != ERROR_SUCCESS)
        return {};
    wchar_t name[256] = {};
    // Registry strings may lack a terminator. Keeping one element of the zeroed array out of the
    // size ensures that the name ends; up to 255 characters fit, and a longer value makes the read
    // fail and gives an empty name.
    DWORD size = sizeof(name) - sizeof(wchar_t);
    DWORD type = 0;
    const bool read = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(name),
                                       &size) == ERROR_SUCCESS &&
                      type == REG_SZ;
    RegCloseKey(key);
    return read ? name : std::wstring();
}

void COleControl::DoPropExchange(CPropExchange*) {}

// Runs the control's own property list against a reset exchange, so a derived class states its
// properties once, in DoPropExchange, for streams and resets alike.
void COleControl::OnResetState()
{
    CResetPropExchange exchange;
    DoPropExchange(&exchange);
}

BOOL COleControl::ExchangeVersion(CPropExchange* exchange, DWORD defaultVersion, BOOL convert)
{
    return exchange->ExchangeVersion(m_dwVersionLoaded, defaultVersion, convert);
}

HRESULT COleControl::InitNew()
{
    if (m_initialized)
        return E_UNEXPECTED;
    m_initialized = TRUE;
    OnResetState();
    // Done after the reset, so that changes marked while properties were being set don't make a
    // new control look edited.
    SetModifiedFlag(FALSE);
    return S_OK;
}

HRESULT COleControl::Load(IStream* stream)
{
    if (stream == nullptr)
        return E_POINTER;
    if (m_initialized)
        return E_UNEXPECTED;
    CStreamPropExchange exchange(stream, TRUE);
    DoPropExchange(&exchange);
    if (FAILED(exchange.Result()))
    {
        // A stream that ends early leaves a new control's state, not half of one.
        OnResetState();
        // m_initialized is still FALSE here, so the host may try another Load or call InitNew.
        return exchange.Result();
    }
    m_initialized = TRUE;
    SetModifiedFlag(FALSE);
    return S_OK;
}

HRESULT COleControl::Save(IStream* stream, BOOL clearDirty)
{
    if (stream == nullptr)
        return E_POINTER;
    CStreamPropExchange exchange(stream, FALSE);
    DoPropExchange(&exchange);
    if (FAILED(exchange.Result()))
        return exchange.Result();
    // A host that saves a copy passes FALSE and the control stays modified. A failed save has
    // returned before this and leaves the flag alone too.
    if (clearDirty)
        SetModifiedFlag(FALSE);
    return S_OK;
}

void COleControl::OnDraw(CDC*, const CRect&, const CRect&) {}

void COleControl::OnPaint()
{
    // Its constructor calls BeginPaint, which validates the update region; without that Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect bounds;
    GetClientRect(&bounds);
    // The client area serves as both bounds and invalid part, so OnDraw is told to redraw the
    // whole control.
    OnDraw(&dc, bounds, bounds);
}
