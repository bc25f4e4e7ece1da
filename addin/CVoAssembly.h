// The wrapper class of an assembly document; assemblies are not followed.
#pragma once

#include "Halcyra.h"

#include <atlcom.h>

class CVoAssembly : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<CVoAssembly, &CLSID_Assembly>,
                    public IDispatchImpl<IAssembly, &__uuidof(IAssembly), &LIBID_HALCYRALib,
                                         kHalcyraLibMajor, kHalcyraLibMinor>
{
public:
    DECLARE_REGISTRY_CLASS(L"Assembly Class", L"Halcyra.Assembly.1", L"Halcyra.Assembly")

    BEGIN_COM_MAP(CVoAssembly)
    COM_INTERFACE_ENTRY(IAssembly)
    COM_INTERFACE_ENTRY(IDispatch)
    END_COM_MAP()
};
