// The wrapper class of an open part document; it follows the part's events once documents are
// tracked.
#pragma once

#include "Halcyra.h"

#include <atlcom.h>

class CVoPart : public CComObjectRootEx<CComSingleThreadModel>,
                public CComCoClass<CVoPart, &CLSID_Part>,
                public IDispatchImpl<IPart, &__uuidof(IPart), &LIBID_HALCYRALib, kHalcyraLibMajor,
                                     kHalcyraLibMinor>
{
public:
    DECLARE_REGISTRY_CLASS(L"Part Class", L"Halcyra.Part.1", L"Halcyra.Part")

    BEGIN_COM_MAP(CVoPart)
    COM_INTERFACE_ENTRY(IPart)
    COM_INTERFACE_ENTRY(IDispatch)
    END_COM_MAP()
};
