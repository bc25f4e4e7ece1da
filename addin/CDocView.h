// The wrapper class of a model view of a wrapped part.
#pragma once

#include "Halcyra.h"

#include <atlcom.h>

class CDocView : public CComObjectRootEx<CComSingleThreadModel>,
                 public CComCoClass<CDocView, &CLSID_DocView>,
                 public IDispatchImpl<IDocView, &__uuidof(IDocView), &LIBID_HALCYRALib,
                                      kHalcyraLibMajor, kHalcyraLibMinor>
{
public:
    DECLARE_REGISTRY_CLASS(L"DocView Class", L"Halcyra.DocView.1", L"Halcyra.DocView")

    BEGIN_COM_MAP(CDocView)
    COM_INTERFACE_ENTRY(IDocView)
    COM_INTERFACE_ENTRY(IDispatch)
    END_COM_MAP()
};
