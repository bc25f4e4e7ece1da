// The wrapper of an open part document: it hears the part's events and hands them to the
// engine, and keeps one CDocView per model view of the part.
#pragma once

#include "CDocView.h"
#include "CVoDocument.h"
#include "Halcyra.h"
#include "QELPartAppearance.h"

#include <VoPublished.h>
#include <atlcom.h>

#include <map>

class QELEngine;

// The add-in's sink identifier of a part document's events.
inline constexpr UINT kPartEventsSinkId = 115;

class CVoPart : public CComObjectRootEx<CComSingleThreadModel>,
                public CComCoClass<CVoPart, &CLSID_Part>,
                public IDispatchImpl<IPart, &__uuidof(IPart), &LIBID_HALCYRALib, kHalcyraLibMajor,
                                     kHalcyraLibMinor>,
                public CVoDocument,
                public IDispEventImpl<kPartEventsSinkId, CVoPart, &__uuidof(DPartDocEvents),
                                      &LIBID_VOPublished, 0, 0>
{
public:
    DECLARE_REGISTRY_CLASS(L"Part Class", L"Halcyra.Part.1", L"Halcyra.Part")

    BEGIN_COM_MAP(CVoPart)
    COM_INTERFACE_ENTRY(IPart)
    COM_INTERFACE_ENTRY(IDispatch)
    END_COM_MAP()

    BEGIN_SINK_MAP(CVoPart)
    SINK_ENTRY_EX(kPartEventsSinkId, __uuidof(DPartDocEvents), 2, &CVoPart::OnPartDocDestroy)
    SINK_ENTRY_EX(kPartEventsSinkId, __uuidof(DPartDocEvents), 20, &CVoPart::OnPartDocStateStep)
    SINK_ENTRY_EX(kPartEventsSinkId, __uuidof(DPartDocEvents), 5, &CVoPart::OnPartDocNotify5)
    SINK_ENTRY_EX(kPartEventsSinkId, __uuidof(DPartDocEvents), 1, &CVoPart::OnPartDocChange)
    SINK_ENTRY_EX(kPartEventsSinkId, __uuidof(DPartDocEvents), 31, &CVoPart::OnPartDocCheckpoint)
    SINK_ENTRY_EX(kPartEventsSinkId, __uuidof(DPartDocEvents), 37, &CVoPart::OnPartDocNotify37)
    SINK_ENTRY_EX(kPartEventsSinkId, __uuidof(DPartDocEvents), 24, &CVoPart::OnPartDocNotify24)
    SINK_ENTRY_EX(kPartEventsSinkId, __uuidof(DPartDocEvents), 49, &CVoPart::OnPartDocUnitsChange)
    SINK_ENTRY_EX(kPartEventsSinkId, __uuidof(DPartDocEvents), 10, &CVoPart::OnPartDocRestoreView)
    SINK_ENTRY_EX(kPartEventsSinkId, __uuidof(DPartDocEvents), 51, &CVoPart::OnPartDocRestoreView)
    END_SINK_MAP()

    CVoPart() : CVoDocument(kPartDocumentKind) {}
    ~CVoPart() override;

    // Advises the part's events and wraps every model view of the part not yet wrapped;
    // the advise's result.
    HRESULT Attach(QELEngine* engine, IModelDoc2* document);
    // Unadvises, detaches every view wrapper and has the engine forget the document.
    void Detach();
    // Forgets the wrapper of a view, when it has one.
    void RemoveView(IVoModelView* view);

    IModelDoc2* Document() const { return m_document; }
    // The result display of the part's faces, and its restore.
    void ModifyAppearance() { m_appearance.Modify(m_document); }
    void RestoreAppearance() { m_appearance.Restore(m_document); }
    CString ModelStateText() const { return QELPartAppearance::ModelStateText(m_document); }
    std::size_t ViewCount() const { return m_views.size(); }

    virtual HRESULT OnPartDocDestroy();
    virtual HRESULT OnPartDocStateStep();
    virtual HRESULT OnPartDocNotify5();
    virtual HRESULT OnPartDocChange();
    virtual HRESULT OnPartDocCheckpoint(BSTR path);
    virtual HRESULT OnPartDocNotify37(BSTR name);
    virtual HRESULT OnPartDocNotify24();
    virtual HRESULT OnPartDocUnitsChange();
    // Before the part is saved: the file gets the part's own appearance.
    virtual HRESULT OnPartDocRestoreView(BSTR path);

private:
    CComPtr<IModelDoc2> m_document;
    QELEngine* m_engine = nullptr;
    // One wrapper per model view, keyed by the view's identity; the entry holds a reference
    // on the view and on its wrapper.
    struct ViewEntry
    {
        CComPtr<IVoModelView> view;
        CComPtr<CComObject<CDocView>> wrapper;
    };
    std::map<IUnknown*, ViewEntry> m_views;
    bool m_advised = false;
    QELPartAppearance m_appearance;
};
