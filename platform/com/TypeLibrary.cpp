/*
 * Builds ITypeLib and ITypeInfo objects over the constant descriptions kept in the catalogue.
 * LoadRegTypeLib looks up a description and wraps it in a TypeLibrary, which creates a new
 * TypeInfo whenever one is asked for. Both hold the description through a shared pointer, and a
 * TypeInfo also holds a reference on its library, so the library lives at least as long as its
 * type infos. Attribute blocks and function descriptions are allocated for the caller, who hands
 * them back through the matching Release method.
 */
#include "TypeLibrary.h"

#include "TypeCatalogue.h"

#include <oleauto.h>
#include <wcrt.h>

#include <atomic>
#include <new>

namespace com::detail
{
namespace
{
// Copies text into an out argument that may be null.
HRESULT GiveText(const std::wstring& text, BSTR* out)
{
    // A null out argument means that the caller does not want this text, which is no error.
    if (out == nullptr)
        return S_OK;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Supplies the IUnknown part for a class that implements one interface. Objects must be created
// with new, because the last Release deletes them.
template <class Interface>
class Counted : public Interface
{
public:
    Counted() = default;
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    virtual ~Counted() = default;

    STDMETHOD(QueryInterface)(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        // Only IUnknown and the one interface are answered. Both get the same pointer, so the
        // object keeps a single identity.
        if (iid != __uuidof(IUnknown) && iid != __uuidof(Interface))
            return E_NOINTERFACE;
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++m_count; }
    STDMETHOD_(ULONG, Release)() override
    {
        // The new count is kept in a local, since the member is gone once the object is deleted.
        // Taking it from the atomic decrement lets exactly one thread see zero.
        const ULONG count = --m_count;
        if (count == 0)
            delete this;
        return count;
    }

private:
    // Starts at 1: the reference that the creator receives and must release.
    std::atomic<ULONG> m_count{1};
};

// One interface of a library, named by its index. The index must be in range, which
// TypeLibrary::GetTypeInfo checks before it creates the object, because Described does not check
// it again.
class TypeInfo final : public Counted<ITypeInfo>
{
public:
    TypeInfo(ITypeLib* library, std::shared_ptr<const TypeLibraryDescription> description,
             UINT index)
        : m_library(library), m_description(std::move(description)), m_index(index)
    {
        m_library->AddRef();
    }
    ~TypeInfo() override { m_library->Release(); }

    STDMETHOD(GetTypeAttr)(TYPEATTR** attributes) override
    {
        if (attributes == nullptr)
            return E_INVALIDARG;
        *attributes = new (std::nothrow)
            TYPEATTR{Described().iid,     0,
                     TKIND_DISPATCH,      static_cast<WORD>(Described().members.size()),
                     Described().flags,   m_description->major,
                     m_description->minor};
        return *attributes != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHOD_(void, ReleaseTypeAttr)(TYPEATTR* attributes) override { delete attributes; }

    // Builds the description in two allocations, the FUNCDESC and its parameter array, which
    // ReleaseFuncDesc frees together. The out pointer is set only when both are complete.
    STDMETHOD(GetFuncDesc)(UINT index, FUNCDESC** description) override
    {
        if (description == nullptr)
            return E_INVALIDARG;
        *description = nullptr;
        if (index >= Described().members.size())
            return TYPE_E_ELEMENTNOTFOUND;
        const MemberDescription& member = Described().members[index];
        auto* made = new (std::nothrow) FUNCDESC{};
        if (made == nullptr)
            return E_OUTOFMEMORY;
        made->memid = member.id;
        made->funckind = FUNC_DISPATCH;
        made->invkind = member.kind;
        made->cParams = static_cast<SHORT>(member.parameters.size());
        made->elemdescFunc.tdesc.vt = member.result;
        // One element more than there are parameters, so a member without any still has an array.
        // The extra one is not counted in cParams.
        made->lprgelemdescParam = new (std::nothrow) ELEMDESC[member.parameters.size() + 1];
        if (made->lprgelemdescParam == nullptr)
        {
            delete made;
            return E_OUTOFMEMORY;
        }
        for (std::size_t i = 0; i < member.parameters.size(); ++i)
        {
            const VARTYPE type = member.parameters[i];
            made->lprgelemdescParam[i].tdesc.vt = type;
            // A by-reference parameter is marked as both in and out, a plain one as in only:
            // VT_BYREF | VT_I4 gets both flags, VT_I4 just PARAMFLAG_FIN.
            made->lprgelemdescParam[i].paramdesc.wParamFlags =
                (type & VT_BYREF) != 0 ? PARAMFLAG_FIN | PARAMFLAG_FOUT : PARAMFLAG_FIN;
        }
        *description = made;
        return S_OK;
    }
    STDMETHOD_(void, ReleaseFuncDesc)(FUNCDESC* description) override
    {
        if (description == nullptr)
            return;
        delete[] description->lprgelemdescParam;
        delete description;
    }

    // Only names[0] is looked up, ignoring case; any further names would be parameters.
    STDMETHOD(GetIDsOfNames)(LPOLESTR* names, UINT count, MEMBERID* ids) override
    {
        if (names == nullptr || ids == nullptr || count == 0)
            return E_INVALIDARG;
        // Set in advance so that every name without a match reads DISPID_UNKNOWN. With two names
        // and a known member, ids[0] holds its id, ids[1] stays unknown and the call returns
        // DISP_E_UNKNOWNNAME.
        for (UINT i = 0; i < count; ++i)
            ids[i] = DISPID_UNKNOWN;
        for (const MemberDescription& member : Described().members)
            if (names[0] != nullptr && _wcsicmp(names[0], member.name.c_str()) == 0)
            {
                ids[0] = member.id;
                // Parameters have no names here.
                return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
            }
        return DISP_E_UNKNOWNNAME;
    }

    // MEMBERID_NIL asks for the interface itself, any other id for a member. Each out argument may
    // be null.
    STDMETHOD(GetDocumentation)
    (MEMBERID member, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) override
    {
        const std::wstring* foundName = &Described().name;
        const std::wstring* foundHelp = &Described().helpString;
        if (member != MEMBERID_NIL)
        {
            const MemberDescription* found = nullptr;
            // When several members share an id, as a property's get and put do, the first in the
            // description supplies the texts.
            for (const MemberDescription& candidate : Described().members)
                if (candidate.id == member)
                {
                    found = &candidate;
                    break;
                }
            if (found == nullptr)
                return TYPE_E_ELEMENTNOTFOUND;
            foundName = &found->name;
            foundHelp = &found->helpString;
        }
        if (helpContext != nullptr)
            *helpContext = 0;
        if (helpFile != nullptr)
            *helpFile = nullptr;
        if (const HRESULT hr = GiveText(*foundName, name); FAILED(hr))
            return hr;
        return GiveText(*foundHelp, docString);
    }

    // The library comes with a reference of its own, which the caller releases. The index is
    // optional.
    STDMETHOD(GetContainingTypeLib)(ITypeLib** library, UINT* index) override
    {
        if (library == nullptr)
            return E_INVALIDARG;
        *library = m_library;
        m_library->AddRef();
        if (index != nullptr)
            *index = m_index;
        return S_OK;
    }

private:
    const InterfaceDescription& Described() const { return m_description->interfaces[m_index]; }

    // A counted reference, taken in the constructor and given back in the destructor.
    ITypeLib* m_library;
    std::shared_ptr<const TypeLibraryDescription> m_description;
    UINT m_index;
};

class TypeLibrary final : public Counted<ITypeLib>
{
public:
    explicit TypeLibrary(std::shared_ptr<const TypeLibraryDescription> description)
        : m_description(std::move(description))
    {
    }

    STDMETHOD_(UINT, GetTypeInfoCount)() override
    {
        return static_cast<UINT>(m_description->interfaces.size());
    }
    // Each call makes a separate object, even for the same index. Its initial reference passes to
    // the caller.
    STDMETHOD(GetTypeInfo)(UINT index, ITypeInfo** typeInfo) override
    {
        if (typeInfo == nullptr)
            return E_INVALIDARG;
        *typeInfo = nullptr;
        if (index >= m_description->interfaces.size())
            return TYPE_E_ELEMENTNOTFOUND;
        *typeInfo = new (std::nothrow) TypeInfo(this, m_description, index);
        return *typeInfo != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHOD(GetTypeInfoOfGuid)(REFGUID guid, ITypeInfo** typeInfo) override
    {
        if (typeInfo == nullptr)
            return E_INVALIDARG;
        *typeInfo = nullptr;
        // A linear search in which the first match wins; GetTypeInfo then creates the object with
        // its reference.
        for (UINT i = 0; i < m_description->interfaces.size(); ++i)
            if (m_description->interfaces[i].iid == guid)
                return GetTypeInfo(i, typeInfo);
        return TYPE_E_ELEMENTNOTFOUND;
    }
    STDMETHOD(GetLibAttr)(TLIBATTR** attributes) override
    {
        if (attributes == nullptr)
            return E_INVALIDARG;
        *attributes = new (std::nothrow) TLIBATTR{
            m_description->libid, 0, SYS_WIN64, m_description->major, m_description->minor, 0};
        return *attributes != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHOD_(void, ReleaseTLibAttr)(TLIBATTR* attributes) override { delete attributes; }
    STDMETHOD(GetDocumentation)
    (INT index, BSTR* name, BSTR* docString, DWORD* helpContext, BSTR* helpFile) override
    {
        const std::wstring* foundName = &m_description->name;
        const std::wstring* foundHelp = &m_description->helpString;
        // Index -1 stands for the library itself. In a library of three interfaces 0 to 2 name one
        // of them, while 3 or -2 gives TYPE_E_ELEMENTNOTFOUND.
        if (index != -1)
        {
            if (index < 0 || static_cast<std::size_t>(index) >= m_description->interfaces.size())
                return TYPE_E_ELEMENTNOTFOUND;
            foundName = &m_description->interfaces[index].name;
            foundHelp = &m_description->interfaces[index].helpString;
        }
        if (helpContext != nullptr)
            *helpContext = 0;
        if (helpFile != nullptr)
            *helpFile = nullptr;
        if (const HRESULT hr = GiveText(*foundName, name); FAILED(hr))
            return hr;
        return GiveText(*foundHelp, docString);
    }

private:
    std::shared_ptr<const TypeLibraryDescription> m_description;
};
} // namespace

// Returns null when memory runs out, which LoadRegTypeLib turns into E_OUTOFMEMORY.
ITypeLib* MakeTypeLibrary(std::shared_ptr<const TypeLibraryDescription> description)
{
    return new (std::nothrow) TypeLibrary(std::move(description));
}
} // namespace com::detail

// The locale is ignored. The version rule is that of FindTypeLibrary, so the library returned may
// have a higher minor version than the one requested.
extern "C" HRESULT LoadRegTypeLib(REFGUID libid, WORD major, WORD minor, LCID, ITypeLib** library)
{
    if (library == nullptr)
        return E_INVALIDARG;
    *library = nullptr;
    auto description = com::detail::FindTypeLibrary(libid, major, minor);
    if (!description)
        return TYPE_E_LIBNOTREGISTERED;
    *library = com::detail::MakeTypeLibrary(std::move(description));
    return *library != nullptr ? S_OK : E_OUTOFMEMORY;
}
