// Event sinks driven by a sink map. A class that receives the events of a
// dispatch interface derives from IDispEventImpl (one base per source, told
// apart by nID) and lists its handlers:
//
//     class Listener : public IDispEventImpl<1, Listener, &__uuidof(DSourceEvents),
//                                            &LIBID_Source, 1, 0>
//     {
//         BEGIN_SINK_MAP(Listener)
//         SINK_ENTRY_EX(1, __uuidof(DSourceEvents), 7, &Listener::OnChanged)
//         END_SINK_MAP()
//
//         HRESULT OnChanged(BSTR name);
//     };
//
// Before it calls a handler, the sink reads the event's parameter types from
// the type library m_libid of version m_wMajorVerNum.m_wMinorVerNum (major 0:
// the newest registered; the members may be changed before advising) and
// converts the arguments to them; the handler's C++ parameters must fit those
// types. Events without a handler are answered S_OK. When the library or the
// event is not described, the call fails with that lookup's error and no
// handler runs.
//
// The sink's own counts are its owner's when the owner is a COM object (it has
// a COM map): a source that holds the sink, or calls it, keeps the owner alive.
#pragma once

#include <com/ConvertedArguments.h>
#include <com/DispatchTable.h>

#include <span>
#include <vector>

struct _ATL_EVENT_ENTRY
{
    UINT nControlID;
    const IID* piid;
    DISPID dispid;
    // Whether the handler's parameters fit the described argument types.
    bool (*accepts)(std::span<const VARTYPE> types);
    HRESULT (*invoke)(void* owner, com::ConvertedArguments& arguments);
};

namespace atl_detail
{
template <class Owner, auto Handler, std::size_t... Index>
HRESULT CallHandler(void* owner, com::ConvertedArguments& arguments, std::index_sequence<Index...>)
{
    using Arguments = typename com::MemberFunction<decltype(Handler)>::ArgumentTuple;
    return (static_cast<Owner*>(owner)->*Handler)(
        com::ArgumentType<std::tuple_element_t<Index, Arguments>>::Get(arguments[Index])...);
}

template <class Owner, auto Handler>
HRESULT InvokeHandler(void* owner, com::ConvertedArguments& arguments)
{
    return CallHandler<Owner, Handler>(
        owner, arguments,
        std::make_index_sequence<com::MemberFunction<decltype(Handler)>::kArity>());
}

template <auto Handler, std::size_t... Index>
bool Fits(std::span<const VARTYPE> types, std::index_sequence<Index...>)
{
    using Arguments = typename com::MemberFunction<decltype(Handler)>::ArgumentTuple;
    return types.size() == sizeof...(Index) &&
           (com::ArgumentType<std::tuple_element_t<Index, Arguments>>::Accepts(types[Index]) &&
            ...);
}

template <auto Handler>
bool AcceptsTypes(std::span<const VARTYPE> types)
{
    return Fits<Handler>(
        types, std::make_index_sequence<com::MemberFunction<decltype(Handler)>::kArity>());
}

// The parameter types of event id of the interface in the library, or the
// lookup's failure.
HRESULT DescribedParameters(REFGUID libid, WORD major, WORD minor, REFIID iid, DISPID id,
                            std::vector<VARTYPE>& types);
} // namespace atl_detail

template <class Owner, UINT nID, auto Handler>
constexpr _ATL_EVENT_ENTRY SinkEntry(const IID& iid, DISPID dispid)
{
    return {nID, &iid, dispid, &atl_detail::AcceptsTypes<Handler>,
            &atl_detail::InvokeHandler<Owner, Handler>};
}

#define BEGIN_SINK_MAP(Class)                                                                      \
    static std::span<const _ATL_EVENT_ENTRY> _GetSinkMap()                                         \
    {                                                                                              \
        using _SinkMapClass [[maybe_unused]] = Class;                                              \
        static constexpr _ATL_EVENT_ENTRY map[] = {

#define SINK_ENTRY_EX(id, iid, dispid, handler) SinkEntry<_SinkMapClass, id, handler>(iid, dispid),

#define END_SINK_MAP()                                                                             \
    _ATL_EVENT_ENTRY {}                                                                            \
    }                                                                                              \
    ;                                                                                              \
    return std::span<const _ATL_EVENT_ENTRY>(map, std::size(map) - 1);                             \
    }

template <UINT nID, class T, const IID* pdiid = &IID_NULL, const GUID* plibid = &GUID_NULL,
          WORD wMajor = 0, WORD wMinor = 0>
class IDispEventImpl
{
public:
    IDispEventImpl() : m_sink(this) {}
    IDispEventImpl(const IDispEventImpl&) = delete;
    IDispEventImpl& operator=(const IDispEventImpl&) = delete;
    ~IDispEventImpl() = default;

    // Connects the sink to source's connection point of m_iid.
    HRESULT DispEventAdvise(IUnknown* source)
    {
        CComPtr<IConnectionPoint> point;
        if (const HRESULT hr = FindPoint(source, point); FAILED(hr))
            return hr;
        return point->Advise(&m_sink, &m_dwEventCookie);
    }
    HRESULT DispEventUnadvise(IUnknown* source)
    {
        CComPtr<IConnectionPoint> point;
        if (const HRESULT hr = FindPoint(source, point); FAILED(hr))
            return hr;
        const HRESULT hr = point->Unadvise(m_dwEventCookie);
        if (SUCCEEDED(hr))
            m_dwEventCookie = kNoCookie;
        return hr;
    }

    GUID m_libid = *plibid;
    IID m_iid = *pdiid;
    WORD m_wMajorVerNum = wMajor;
    WORD m_wMinorVerNum = wMinor;
    static constexpr DWORD kNoCookie = 0xFEFEFEFE;
    DWORD m_dwEventCookie = kNoCookie;

private:
    HRESULT FindPoint(IUnknown* source, CComPtr<IConnectionPoint>& point)
    {
        if (source == nullptr)
            return E_POINTER;
        CComQIPtr<IConnectionPointContainer> container(source);
        if (!container)
            return E_NOINTERFACE;
        return container->FindConnectionPoint(m_iid, &point);
    }

    T* Owner() { return static_cast<T*>(this); }

    class Sink : public IDispatch
    {
    public:
        explicit Sink(IDispEventImpl* parent) : m_parent(parent) {}

        STDMETHOD(QueryInterface)(REFIID iid, void** object) override
        {
            if (object == nullptr)
                return E_POINTER;
            *object = nullptr;
            if (iid != __uuidof(IUnknown) && iid != __uuidof(IDispatch) && iid != m_parent->m_iid)
                return E_NOINTERFACE;
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        STDMETHOD_(ULONG, AddRef)() override
        {
            if constexpr (requires(T & owner) { owner.GetUnknown(); })
                return m_parent->Owner()->GetUnknown()->AddRef();
            else
                return 1;
        }
        STDMETHOD_(ULONG, Release)() override
        {
            if constexpr (requires(T & owner) { owner.GetUnknown(); })
                return m_parent->Owner()->GetUnknown()->Release();
            else
                return 1;
        }
        STDMETHOD(GetTypeInfoCount)(UINT* count) override
        {
            if (count == nullptr)
                return E_POINTER;
            *count = 0;
            return S_OK;
        }
        STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo** typeInfo) override
        {
            if (typeInfo != nullptr)
                *typeInfo = nullptr;
            return E_NOTIMPL;
        }
        STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
        {
            return E_NOTIMPL;
        }
        STDMETHOD(Invoke)
        (DISPID member, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
         UINT* argError) override
        {
            if (result != nullptr)
                VariantInit(result);
            const _ATL_EVENT_ENTRY* handler = nullptr;
            for (const _ATL_EVENT_ENTRY& entry : T::_GetSinkMap())
                if (entry.nControlID == nID && *entry.piid == m_parent->m_iid &&
                    entry.dispid == member)
                {
                    handler = &entry;
                    break;
                }
            if (handler == nullptr)
                return S_OK;
            std::vector<VARTYPE> types;
            if (const HRESULT hr = atl_detail::DescribedParameters(
                    m_parent->m_libid, m_parent->m_wMajorVerNum, m_parent->m_wMinorVerNum,
                    m_parent->m_iid, member, types);
                FAILED(hr))
                return hr;
            if (!handler->accepts(types))
                return DISP_E_TYPEMISMATCH;
            com::ConvertedArguments arguments;
            if (const HRESULT hr = arguments.Convert(params, types, false, argError); FAILED(hr))
                return hr;
            const HRESULT hr = handler->invoke(static_cast<void*>(m_parent->Owner()), arguments);
            const HRESULT written = arguments.WriteBack();
            return FAILED(hr) ? hr : FAILED(written) ? written : hr;
        }

    private:
        IDispEventImpl* m_parent;
    };

    Sink m_sink;
};
