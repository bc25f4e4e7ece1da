// The sample property-manager page's class; its page and handlers come with the page itself.
#pragma once

#include "Halcyra.h"

#include <atlcom.h>

class CAddinPMPage : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<CAddinPMPage, &CLSID_AddinPMPage>,
                     public IDispatchImpl<IAddinPMPage, &__uuidof(IAddinPMPage), &LIBID_HALCYRALib,
                                          kHalcyraLibMajor, kHalcyraLibMinor>
{
public:
    DECLARE_REGISTRY_CLASS(L"AddinPMPage Class", L"Halcyra.PMPage.1", L"Halcyra.PMPage",
                           L"Halcyra.AddinPMPage.1", L"Halcyra.AddinPMPage")

    BEGIN_COM_MAP(CAddinPMPage)
    COM_INTERFACE_ENTRY(IAddinPMPage)
    COM_INTERFACE_ENTRY(IDispatch)
    END_COM_MAP()
};
