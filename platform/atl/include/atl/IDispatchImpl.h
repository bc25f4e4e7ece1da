// IDispatchImpl: the IDispatch side of a dual interface T, answered from T's
// dispatch table (com/DispatchTable.h). Type information comes from the type
// library plibid of version major.minor, looked up when asked for.
#pragma once

#include <com/DispatchTable.h>

// T's own methods stay for the deriving class to implement. GetIDsOfNames and Invoke work from the
// member table alone and pass no library on, while GetTypeInfo needs the library to be registered.
template <class T, const IID* piid = &com::uuid_traits<T>::value, const GUID* plibid = &GUID_NULL,
          WORD major = 1, WORD minor = 0>
class IDispatchImpl : public T
{
public:
    STDMETHOD(GetTypeInfoCount)(UINT* count) override
    {
        if (count == nullptr)
            return E_POINTER;
        *count = *plibid != GUID_NULL ? 1 : 0;
        return S_OK;
    }
    STDMETHOD(GetTypeInfo)(UINT index, LCID lcid, ITypeInfo** typeInfo) override
    {
        if (typeInfo == nullptr)
            return E_POINTER;
        *typeInfo = nullptr;
        // There is one description at most, so index 0 is the only valid one. With plibid left at
        // GUID_NULL the reported count is 0, and index 0 is refused too.
        if (index != 0 || *plibid == GUID_NULL)
            return DISP_E_BADINDEX;
        ITypeLib* library = nullptr;
        if (const HRESULT hr = LoadRegTypeLib(*plibid, major, minor, lcid, &library); FAILED(hr))
            return hr;
        const HRESULT hr = library->GetTypeInfoOfGuid(*piid, typeInfo);
        // Runs whether or not the lookup succeeded, which is why hr is held until the library
        // reference is dropped.
        library->Release();
        return hr;
    }
    STDMETHOD(GetIDsOfNames)
    (REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        return com::GetMemberIds(com::DispatchTable<T>::kMembers, names, count, ids);
    }
    STDMETHOD(Invoke)
    (DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
     UINT* argError) override
    {
        if (riid != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        // The cast to T* must come before the one to void*, because the table is built for T and a
        // void pointer can't be adjusted later.
        return com::InvokeMember(com::DispatchTable<T>::kMembers,
                                 static_cast<void*>(static_cast<T*>(this)), member, flags, params,
                                 result, argError);
    }
};
