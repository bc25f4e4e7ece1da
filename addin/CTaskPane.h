// The class of the task pane's event sink.
#pragma once

#include "Halcyra.h"

#include <atlcom.h>

class CTaskPane : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<CTaskPane, &CLSID_TaskPane>,
                  public IDispatchImpl<ITaskPane, &__uuidof(ITaskPane), &LIBID_HALCYRALib,
                                       kHalcyraLibMajor, kHalcyraLibMinor>
{
public:
    DECLARE_REGISTRY_CLASS(L"TaskPane Class", L"Halcyra.TaskPane.1", L"Halcyra.TaskPane")

    BEGIN_COM_MAP(CTaskPane)
    COM_INTERFACE_ENTRY(ITaskPane)
    COM_INTERFACE_ENTRY(IDispatch)
    END_COM_MAP()
};
