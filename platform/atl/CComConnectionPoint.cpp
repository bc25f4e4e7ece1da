/*
 * Keeps the sinks of one outgoing dispatch interface and calls them when an event fires. Advise
 * stores a sink under a cookie, Fire calls the stored sinks, and Unadvise or the destructor
 * releases them. The point has no reference count of its own: AddRef and Release go to the
 * container, so holding the point holds the container. Since a sink may call back in, Fire works
 * from a snapshot, and the other two take entries off the list before releasing them.
 */
#include <atlcom.h>
#include <com/ShortBuffer.h>

#include <algorithm>

CComConnectionPoint::CComConnectionPoint(IConnectionPointContainer* container, REFIID iid)
    : m_container(container), m_iid(iid)
{
}

CComConnectionPoint::~CComConnectionPoint()
{
    std::vector<Connection> connections;
    // Emptied before the first release, so that a sink calling Unadvise from its Release finds no
    // connection instead of changing the vector under the loop.
    connections.swap(m_connections);
    for (const Connection& connection : connections)
        connection.sink->Release();
}

STDMETHODIMP CComConnectionPoint::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (iid != __uuidof(IUnknown) && iid != __uuidof(IConnectionPoint))
        return E_NOINTERFACE;
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CComConnectionPoint::AddRef()
{
    return m_container->AddRef();
}

STDMETHODIMP_(ULONG) CComConnectionPoint::Release()
{
    return m_container->Release();
}

STDMETHODIMP CComConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (iid == nullptr)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

STDMETHODIMP CComConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (container == nullptr)
        return E_POINTER;
    *container = m_container;
    m_container->AddRef();
    return S_OK;
}

STDMETHODIMP CComConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (cookie == nullptr)
        return E_POINTER;
    *cookie = 0;
    if (sink == nullptr)
        return E_POINTER;
    // The outgoing interface is a dispatch interface: what the sink hands out for
    // it is an IDispatch.
    void* events = nullptr;
    if (FAILED(sink->QueryInterface(m_iid, &events)) || events == nullptr)
        return CONNECT_E_CANNOTCONNECT;
    *cookie = ++m_lastCookie;
    // The reference gained from QueryInterface is kept until Unadvise or the destructor releases
    // it. Cookies count up from 1 and are not handed back: after 1, 2, 3 and Unadvise(3), the next
    // is 4.
    m_connections.push_back({*cookie, static_cast<IDispatch*>(events)});
    return S_OK;
}

STDMETHODIMP CComConnectionPoint::Unadvise(DWORD cookie)
{
    const auto found =
        std::find_if(m_connections.begin(), m_connections.end(),
                     [&](const Connection& connection) { return connection.cookie == cookie; });
    if (found == m_connections.end())
        return CONNECT_E_NOCONNECTION;
    IDispatch* sink = found->sink;
    m_connections.erase(found);
    // Released last: the sink may go, and take its owner with it.
    sink->Release();
    return S_OK;
}

bool CComConnectionPoint::IsAdvised(DWORD cookie) const
{
    return std::any_of(m_connections.begin(), m_connections.end(),
                       [&](const Connection& connection) { return connection.cookie == cookie; });
}

void CComConnectionPoint::Fire(DISPID id, std::span<VARIANT> arguments)
{
    // The arguments go last first.
    com::ShortBuffer<VARIANT, 8> reversed(arguments.size());
    // Arguments (a, b, c) become c, b, a. The copies are shallow: the caller still owns the
    // values.
    std::reverse_copy(arguments.begin(), arguments.end(), reversed.begin());
    DISPPARAMS params{reversed.size() == 0 ? nullptr : reversed.begin(), nullptr,
                      static_cast<UINT>(reversed.size()), 0};
    // Declared before the snapshot and so destroyed after it: the sinks are released while this
    // point still exists.
    const CComPtr<IConnectionPointContainer> keepContainer(m_container);
    com::ShortBuffer<std::pair<DWORD, CComPtr<IDispatch>>, 4> snapshot(m_connections.size());
    // A handler may advise or unadvise and so move the vector's elements. The copy is unaffected,
    // and a sink added meanwhile waits for the next firing.
    std::transform(
        m_connections.begin(), m_connections.end(), snapshot.begin(),
        [](const Connection& connection)
        { return std::pair<DWORD, CComPtr<IDispatch>>(connection.cookie, connection.sink); });
    for (const auto& [cookie, sink] : snapshot)
    {
        // Looked up in the live list. A sink that unadvised and advised again has a new cookie, so
        // its old entry is skipped.
        if (!IsAdvised(cookie))
            continue;
        UINT argError = 0;
        sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                     &argError);
    }
}
