// The wrapper of one model view of a wrapped part: it hears the view's events.
#pragma once

#include "Halcyra.h"

#include <VoPublished.h>
#include <atlcom.h>

class QELEngine;
class CVoPart;

// The add-in's sink identifier of a model view's events.
inline constexpr UINT kViewEventsSinkId = 119;

class CDocView : public CComObjectRootEx<CComSingleThreadModel>,
                 public CComCoClass<CDocView, &CLSID_DocView>,
                 public IDispatchImpl<IDocView, &__uuidof(IDocView), &LIBID_HALCYRALib,
                                      kHalcyraLibMajor, kHalcyraLibMinor>,
                 public IDispEventImpl<kViewEventsSinkId, CDocView, &__uuidof(DModelViewEvents),
                                       &LIBID_VOPublished, 0, 0>
{
public:
    DECLARE_REGISTRY_CLASS(L"DocView Class", L"Halcyra.DocView.1", L"Halcyra.DocView")

    BEGIN_COM_MAP(CDocView)
    COM_INTERFACE_ENTRY(IDocView)
    COM_INTERFACE_ENTRY(IDispatch)
    END_COM_MAP()

    BEGIN_SINK_MAP(CDocView)
    SINK_ENTRY_EX(kViewEventsSinkId, __uuidof(DModelViewEvents), 5, &CDocView::OnModelViewNotify5)
    SINK_ENTRY_EX(kViewEventsSinkId, __uuidof(DModelViewEvents), 3, &CDocView::OnModelViewDestroy)
    SINK_ENTRY_EX(kViewEventsSinkId, __uuidof(DModelViewEvents), 1, &CDocView::OnModelViewNotify1)
    END_SINK_MAP()

    virtual ~CDocView() = default;

    // Advises the view's events; the advise's result.
    HRESULT Attach(QELEngine* engine, IVoModelView* view, CVoPart* owner);
    // Unadvises and has the owner part forget this wrapper.
    void Detach();

    virtual HRESULT OnModelViewNotify5();
    virtual HRESULT OnModelViewDestroy();
    virtual HRESULT OnModelViewNotify1();

private:
    CComPtr<IVoModelView> m_view;
    QELEngine* m_engine = nullptr;
    CVoPart* m_owner = nullptr;
    bool m_advised = false;
};
