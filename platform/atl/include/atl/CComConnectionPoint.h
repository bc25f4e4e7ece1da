// Connection points. An object with outgoing interfaces derives from
// IConnectionPointContainerImpl and holds one CComConnectionPoint member per
// outgoing dispatch interface, listed in its connection point map:
//
//     class Source : ..., public IConnectionPointContainerImpl<Source>
//     {
//         BEGIN_CONNECTION_POINT_MAP(Source)
//         CONNECTION_POINT_ENTRY(m_events)
//         END_CONNECTION_POINT_MAP()
//
//         CComConnectionPoint m_events{this, __uuidof(DSourceEvents)};
//     };
//
// Firing calls IDispatch::Invoke on every sink advised when the firing starts,
// in the order of advising. A sink unadvised meanwhile (by itself or another
// sink) is skipped; the container and each sink are held alive while they are
// called, so that a handler may unadvise, release or destroy what it likes.
#pragma once

#include <span>
#include <vector>

class CComConnectionPoint : public IConnectionPoint
{
public:
    // container owns this connection point; the point's references count on it.
    CComConnectionPoint(IConnectionPointContainer* container, REFIID iid);
    CComConnectionPoint(const CComConnectionPoint&) = delete;
    CComConnectionPoint& operator=(const CComConnectionPoint&) = delete;
    // Releases the sinks still connected.
    virtual ~CComConnectionPoint();

    // Its own identity (it answers IUnknown and IConnectionPoint only); its
    // counts are its container's.
    STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;

    STDMETHOD(GetConnectionInterface)(IID* iid) override;
    STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** container) override;
    STDMETHOD(Advise)(IUnknown* sink, DWORD* cookie) override;
    STDMETHOD(Unadvise)(DWORD cookie) override;

    // Fires member id with arguments given first argument first. Sinks' answers
    // are not examined.
    void Fire(DISPID id, std::span<VARIANT> arguments = {});
    template <class... Arguments>
    void FireWith(DISPID id, const Arguments&... arguments)
    {
        const CComVariant held[] = {CComVariant(arguments)..., CComVariant()};
        VARIANT values[sizeof...(Arguments) + 1];
        for (std::size_t i = 0; i < sizeof...(Arguments); ++i)
            values[i] = held[i]; // borrowed: held keeps ownership
        Fire(id, std::span<VARIANT>(values, sizeof...(Arguments)));
    }

    std::size_t GetConnectionCount() const noexcept { return m_connections.size(); }
    REFIID GetIID() const noexcept { return m_iid; }

private:
    struct Connection
    {
        DWORD cookie;
        IDispatch* sink;
    };

    bool IsAdvised(DWORD cookie) const;

    IConnectionPointContainer* m_container;
    IID m_iid;
    std::vector<Connection> m_connections;
    DWORD m_lastCookie = 0;
};

// FindConnectionPoint over the class's connection point map.
template <class T>
class IConnectionPointContainerImpl : public IConnectionPointContainer
{
public:
    STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** point) override
    {
        if (point == nullptr)
            return E_POINTER;
        *point = nullptr;
        for (CComConnectionPoint T::*member : T::_GetConnectionPointMap())
        {
            CComConnectionPoint& candidate = static_cast<T*>(this)->*member;
            if (candidate.GetIID() == riid)
            {
                *point = &candidate;
                candidate.AddRef();
                return S_OK;
            }
        }
        return CONNECT_E_NOCONNECTION;
    }
};

#define BEGIN_CONNECTION_POINT_MAP(Class)                                                          \
public:                                                                                            \
    using _CPMapClass = Class;                                                                     \
    static std::span<CComConnectionPoint Class::*const> _GetConnectionPointMap()                   \
    {                                                                                              \
        static CComConnectionPoint _CPMapClass::*const map[] = {

#define CONNECTION_POINT_ENTRY(member) &_CPMapClass::member,

// The map ends in a null entry, so that an object may have no connection points.
#define END_CONNECTION_POINT_MAP()                                                                 \
    nullptr                                                                                        \
    }                                                                                              \
    ;                                                                                              \
    return std::span<CComConnectionPoint _CPMapClass::*const>(map, std::size(map) - 1);            \
    }
