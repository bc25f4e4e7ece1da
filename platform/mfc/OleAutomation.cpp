/*
 * Lets scripts and other COM clients call a CCmdTarget through its dispatch map, and links event
 * sinks to sources. A call arrives at CmdTargetDispatch, which finds the entry by id, converts the
 * arguments to the types coded there and runs the entry's function on the target. Maps form a
 * chain from derived class to base, and lookups and descriptions walk it in that order. The
 * describe functions turn the same kind of map into an interface description, so one table serves
 * both the calls and the type information.
 */
#include "mfc/OleAutomation.h"

#include <com/ConvertedArguments.h>
#include <com/ShortBuffer.h>
#include <ocidl.h>

#include <vector>

namespace
{
// The codes are a byte string ended by 0; a null pointer means no parameters.
std::vector<VARTYPE> ParameterTypes(const BYTE* params)
{
    std::vector<VARTYPE> types;
    for (const BYTE* code = params; code != nullptr && *code != 0; ++code)
        types.push_back(afx_dispatch::TypeOfCode(*code));
    return types;
}

// Searches the most derived map first, so an entry there hides one with the same id in a base. A
// null name ends each table, and a missing pfnGetBaseMap ends the chain.
const AFX_DISPMAP_ENTRY* FindEntry(const AFX_DISPMAP* map, DISPID id)
{
    for (; map != nullptr; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_DISPMAP_ENTRY* entry = map->lpEntries; entry->lpszName != nullptr; ++entry)
            if (entry->lDispID == id)
                return entry;
    return nullptr;
}

const AFX_DISPMAP_ENTRY* FindEntry(const AFX_DISPMAP* map, LPCWSTR name)
{
    for (; map != nullptr; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_DISPMAP_ENTRY* entry = map->lpEntries; entry->lpszName != nullptr; ++entry)
            if (_wcsicmp(entry->lpszName, name) == 0)
                return entry;
    return nullptr;
}

// The IDispatch of a command target: its identity and count are the target's.
class CmdTargetDispatch final : public IDispatch, public AFX_AUTOMATION
{
public:
    explicit CmdTargetDispatch(CCmdTarget* target) : m_target(target) {}

    IDispatch* GetDispatch() override { return this; }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        // Every query goes to the target, so that asking for IUnknown gives the same identity
        // whichever interface the client starts from.
        return m_target->ExternalQueryInterface(&iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_target->ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_target->ExternalRelease(); }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (count == nullptr)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo) override
    {
        if (typeInfo == nullptr)
            return E_POINTER;
        *typeInfo = nullptr;
        // Follows from the count of 0 above: no index is valid. Clients have to work through
        // GetIDsOfNames and Invoke.
        return DISP_E_BADINDEX;
    }
    // The first name is the member, the others its parameters. Three names with a known member
    // give its id, then DISPID_UNKNOWN twice, and DISP_E_UNKNOWNNAME as the result.
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        if (names == nullptr || ids == nullptr)
            return E_POINTER;
        HRESULT hr = S_OK;
        for (UINT i = 0; i < count; ++i)
            ids[i] = DISPID_UNKNOWN;
        if (count == 0)
            return S_OK;
        const AFX_DISPMAP_ENTRY* entry = FindEntry(m_target->GetDispatchMap(), names[0]);
        if (entry == nullptr)
            return DISP_E_UNKNOWNNAME;
        ids[0] = entry->lDispID;
        // Parameters have no names in a dispatch map.
        if (count > 1)
            hr = DISP_E_UNKNOWNNAME;
        return hr;
    }
    STDMETHODIMP Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO*, UINT* argError) override
    {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        const AFX_DISPMAP_ENTRY* entry = FindEntry(m_target->GetDispatchMap(), member);
        // A method call and a property read run the same function. A call that carries nothing but
        // a property write is refused.
        if (entry == nullptr || (flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0)
            return DISP_E_MEMBERNOTFOUND;
        // Made on every call: in place for the few parameters a member has.
        com::ShortBuffer<VARTYPE, 16> types(afx_dispatch::CodeCount(entry->pbParams));
        for (std::size_t i = 0; i < types.size(); ++i)
            types[i] = afx_dispatch::TypeOfCode(entry->pbParams[i]);
        com::ConvertedArguments arguments;
        // A failed conversion returns before the member has run and before the result is touched.
        if (const HRESULT hr = arguments.Convert(params, types, false, argError); FAILED(hr))
            return hr;
        if (result != nullptr)
            VariantInit(result);
        // The target may be released for good by what the member does.
        m_target->ExternalAddRef();
        const HRESULT hr = entry->pfn(m_target, arguments, result);
        // Runs even if the member failed, and before the release, while the target is still held.
        // The member's own error takes precedence in the return value.
        const HRESULT written = arguments.WriteBack();
        // This may destroy the target and this object with it, so nothing after it may use a
        // member; the return needs only locals.
        m_target->ExternalRelease();
        return FAILED(hr) ? hr : written;
    }

private:
    // Not counted: AddRef here counts the target itself, so holding a reference would keep the
    // target alive for ever.
    CCmdTarget* m_target;
};
} // namespace

void CCmdTarget::EnableAutomation()
{
    // A repeated call keeps the first object, so pointers already handed out stay valid.
    if (m_pAutomation == nullptr)
        m_pAutomation = new CmdTargetDispatch(this);
}

BOOL AfxConnectionAdvise(LPUNKNOWN source, REFIID iid, LPUNKNOWN sink, BOOL refCount, DWORD* cookie)
{
    if (source == nullptr || sink == nullptr || cookie == nullptr)
        return FALSE;
    IConnectionPointContainer* container = nullptr;
    if (FAILED(source->QueryInterface(__uuidof(IConnectionPointContainer),
                                      reinterpret_cast<void**>(&container))))
        return FALSE;
    IConnectionPoint* point = nullptr;
    const HRESULT found = container->FindConnectionPoint(iid, &point);
    // The point holds its own reference, so the container can go at once, whether or not the point
    // was found.
    container->Release();
    if (FAILED(found))
        return FALSE;
    const HRESULT advised = point->Advise(sink, cookie);
    point->Release();
    if (FAILED(advised))
        return FALSE;
    // Advise made the source take a reference to the sink. Dropping it here avoids a cycle when
    // the sink owns the source, but the sink must then outlive the connection, and the disconnect
    // must pass the same refCount.
    if (!refCount)
        sink->Release();
    return TRUE;
}

BOOL AfxConnectionUnadvise(LPUNKNOWN source, REFIID iid, LPUNKNOWN sink, BOOL refCount,
                           DWORD cookie)
{
    if (source == nullptr || sink == nullptr)
        return FALSE;
    IConnectionPointContainer* container = nullptr;
    if (FAILED(source->QueryInterface(__uuidof(IConnectionPointContainer),
                                      reinterpret_cast<void**>(&container))))
        return FALSE;
    IConnectionPoint* point = nullptr;
    const HRESULT found = container->FindConnectionPoint(iid, &point);
    container->Release();
    if (FAILED(found))
        return FALSE;
    // The connection releases the reference it holds.
    if (!refCount)
        sink->AddRef();
    // With refCount FALSE the reference added above makes up for the one dropped on connecting;
    // without it, this release would be one too many.
    const HRESULT unadvised = point->Unadvise(cookie);
    point->Release();
    // The connection still stands and has released nothing, so the extra reference is taken back.
    if (FAILED(unadvised) && !refCount)
        sink->Release();
    return SUCCEEDED(unadvised);
}

namespace
{
// A dispatch or an event map with its base maps as one interface, a member an entry.
template <class Map, class MemberOf>
com::InterfaceDescription DescribeMap(const Map* map, REFIID iid, const wchar_t* name,
                                      const wchar_t* helpString, MemberOf memberOf)
{
    com::InterfaceDescription description;
    description.iid = iid;
    description.name = name;
    description.flags = TYPEFLAG_FDISPATCHABLE;
    description.helpString = helpString;
    // Members of the derived map come first. Nothing is filtered, so an entry that hides one of a
    // base map is listed alongside it.
    for (; map != nullptr; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const auto* entry = map->lpEntries; entry->lpszName != nullptr; ++entry)
            description.members.push_back(memberOf(*entry));
    return description;
}
} // namespace

com::InterfaceDescription AfxDescribeDispatchMap(const AFX_DISPMAP* map, REFIID iid,
                                                 const wchar_t* name, const wchar_t* helpString)
{
    return DescribeMap(map, iid, name, helpString,
                       [](const AFX_DISPMAP_ENTRY& entry) -> com::MemberDescription
                       {
                           // Each entry is described as a method, with its result type taken from
                           // vt.
                           return {entry.lDispID, entry.lpszName,
                                   INVOKE_FUNC,   ParameterTypes(entry.pbParams),
                                   entry.vt,      L""};
                       });
}

com::InterfaceDescription AfxDescribeEventMap(const AFX_EVENTMAP* map, REFIID iid,
                                              const wchar_t* name, const wchar_t* helpString)
{
    return DescribeMap(map, iid, name, helpString,
                       [](const AFX_EVENTMAP_ENTRY& entry) -> com::MemberDescription
                       {
                           // An event is described without a result type, hence VT_EMPTY.
                           return {entry.dispid, entry.lpszName,
                                   INVOKE_FUNC,  ParameterTypes(entry.pbParams),
                                   VT_EMPTY,     L""};
                       });
}
