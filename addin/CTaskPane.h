// The sink of the task pane's events: it forgets the pane when the host destroys it, and
// refreshes the model when the pane is hidden.
#pragma once

#include "Halcyra.h"

#include <VoPublished.h>
#include <atlcom.h>

class QELEngine;

// The add-in's sink identifier of the task pane's events.
inline constexpr UINT kTaskPaneEventsSinkId = 117;

class CTaskPane : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<CTaskPane, &CLSID_TaskPane>,
                  public IDispatchImpl<ITaskPane, &__uuidof(ITaskPane), &LIBID_HALCYRALib,
                                       kHalcyraLibMajor, kHalcyraLibMinor>,
                  public IDispEventImpl<kTaskPaneEventsSinkId, CTaskPane,
                                        &__uuidof(DTaskpaneViewEvents), &LIBID_VOPublished, 0, 0>
{
public:
    DECLARE_REGISTRY_CLASS(L"TaskPane Class", L"Halcyra.TaskPane.1", L"Halcyra.TaskPane")

    BEGIN_COM_MAP(CTaskPane)
    COM_INTERFACE_ENTRY(ITaskPane)
    COM_INTERFACE_ENTRY(IDispatch)
    END_COM_MAP()

    BEGIN_SINK_MAP(CTaskPane)
    SINK_ENTRY_EX(kTaskPaneEventsSinkId, __uuidof(DTaskpaneViewEvents), 3,
                  &CTaskPane::OnTaskPaneDestroy)
    SINK_ENTRY_EX(kTaskPaneEventsSinkId, __uuidof(DTaskpaneViewEvents), 1,
                  &CTaskPane::OnTaskPaneNotify1)
    SINK_ENTRY_EX(kTaskPaneEventsSinkId, __uuidof(DTaskpaneViewEvents), 2,
                  &CTaskPane::OnTaskPaneNotify2)
    END_SINK_MAP()

    virtual ~CTaskPane() = default;

    // Advises the view's events; the advise's result.
    HRESULT Attach(QELEngine* engine, IVoTaskpaneView* view);
    void Detach();

    virtual HRESULT OnTaskPaneDestroy();
    virtual HRESULT OnTaskPaneNotify1();
    virtual HRESULT OnTaskPaneNotify2();

private:
    QELEngine* m_engine = nullptr;
    IVoTaskpaneView* m_view = nullptr;
    bool m_advised = false;
};
