// Connection points: how an object hands its events to sinks that clients
// advise. Only the members the system uses are declared.
#pragma once

#include <oaidl.h>

interface IConnectionPointContainer;

// One outgoing interface of an object and the sinks connected to it.
interface IConnectionPoint : public IUnknown
{
    STDMETHOD(GetConnectionInterface)(IID* iid) PURE;
    STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** container) PURE;
    // The connection point keeps a reference to the sink, obtained by
    // QueryInterface for its outgoing interface (CONNECT_E_CANNOTCONNECT when
    // the sink does not answer it), until Unadvise. The cookie is never 0.
    STDMETHOD(Advise)(IUnknown* sink, DWORD* cookie) PURE;
    // CONNECT_E_NOCONNECTION for a cookie that names no connection.
    STDMETHOD(Unadvise)(DWORD cookie) PURE;
};

// An object with outgoing interfaces.
interface IConnectionPointContainer : public IUnknown
{
    // CONNECT_E_NOCONNECTION when the object has no such outgoing interface.
    STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** point) PURE;
};

// A counted array of GUIDs; the callee allocates pElems with CoTaskMemAlloc and the
// caller frees it.
struct CAUUID
{
    ULONG cElems;
    GUID* pElems;
};

// An object that names the property pages showing its properties.
interface ISpecifyPropertyPages : public IUnknown
{
    STDMETHOD(GetPages)(CAUUID* pages) PURE;
};

QEL_DECLARE_UUID(ISpecifyPropertyPages, "{B196B28B-BAB4-101A-B69C-00AA00341D07}");
QEL_DECLARE_UUID(IConnectionPoint, "{B196B286-BAB4-101A-B69C-00AA00341D07}");
QEL_DECLARE_UUID(IConnectionPointContainer, "{B196B284-BAB4-101A-B69C-00AA00341D07}");
