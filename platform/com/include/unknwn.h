// IUnknown, the root of every COM interface.
#pragma once

#include <guiddef.h>
#include <winerror.h>

#define STDMETHODCALLTYPE
#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(type) type STDMETHODCALLTYPE
#define PURE = 0
#define interface struct

struct IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

    template <class Q>
    HRESULT QueryInterface(Q** object)
    {
        return QueryInterface(__uuidof(Q), reinterpret_cast<void**>(object));
    }

protected:
    ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

QEL_DECLARE_UUID(IUnknown, "{00000000-0000-0000-C000-000000000046}");

#define IID_IUnknown __uuidof(IUnknown)

// The class object of a COM class: makes its instances.
interface IClassFactory : public IUnknown
{
    // outer is the controlling object when aggregating; classes that cannot be
    // aggregated refuse a non-null outer with CLASS_E_NOAGGREGATION.
    STDMETHOD(CreateInstance)(IUnknown* outer, REFIID riid, void** object) PURE;
    // TRUE keeps the server loaded until a matching FALSE.
    STDMETHOD(LockServer)(BOOL lock) PURE;
};
using LPCLASSFACTORY = IClassFactory*;

QEL_DECLARE_UUID(IClassFactory, "{00000001-0000-0000-C000-000000000046}");

#define IID_IClassFactory __uuidof(IClassFactory)
