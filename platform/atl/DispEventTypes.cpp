/*
 * Looks up the parameter types of one member of an interface in a registered type library, by
 * loading the library, finding the interface and searching its functions for the member id.
 */
#include <atlcom.h>

namespace atl_detail
{
// The types come in declaration order, and on failure the list is empty. Only the outer type is
// kept: a pointer parameter yields VT_PTR without what it points to.
HRESULT DescribedParameters(REFGUID libid, WORD major, WORD minor, REFIID iid, DISPID id,
                            std::vector<VARTYPE>& types)
{
    types.clear();
    CComPtr<ITypeLib> library;
    if (const HRESULT hr = LoadRegTypeLib(libid, major, minor, 0, &library); FAILED(hr))
        return hr;
    CComPtr<ITypeInfo> info;
    if (const HRESULT hr = library->GetTypeInfoOfGuid(iid, &info); FAILED(hr))
        return hr;
    TYPEATTR* attributes = nullptr;
    if (const HRESULT hr = info->GetTypeAttr(&attributes); FAILED(hr))
        return hr;
    const WORD count = attributes->cFuncs;
    info->ReleaseTypeAttr(attributes);
    for (UINT i = 0; i < count; ++i)
    {
        FUNCDESC* description = nullptr;
        if (const HRESULT hr = info->GetFuncDesc(i, &description); FAILED(hr))
            return hr;
        const bool found = description->memid == id;
        if (found)
            for (SHORT p = 0; p < description->cParams; ++p)
                types.push_back(description->lprgelemdescParam[p].tdesc.vt);
        // Released before either way out; the types needed have been copied by now.
        info->ReleaseFuncDesc(description);
        if (found)
            return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
}
} // namespace atl_detail
