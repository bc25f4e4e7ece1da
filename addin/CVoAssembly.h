// The wrapper class of an assembly document. Assemblies are not followed: nothing attaches
// one, but the class can hear an assembly's events when attached.
#pragma once

#include "CVoDocument.h"
#include "Halcyra.h"

#include <VoPublished.h>
#include <atlcom.h>

class QELEngine;

// The add-in's sink identifier of an assembly document's events.
inline constexpr UINT kAssemblyEventsSinkId = 116;

class CVoAssembly : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<CVoAssembly, &CLSID_Assembly>,
                    public IDispatchImpl<IAssembly, &__uuidof(IAssembly), &LIBID_HALCYRALib,
                                         kHalcyraLibMajor, kHalcyraLibMinor>,
                    public CVoDocument,
                    public IDispEventImpl<kAssemblyEventsSinkId, CVoAssembly,
                                          &__uuidof(DAssemblyDocEvents), &LIBID_VOPublished, 0, 0>
{
public:
    DECLARE_REGISTRY_CLASS(L"Assembly Class", L"Halcyra.Assembly.1", L"Halcyra.Assembly")

    BEGIN_COM_MAP(CVoAssembly)
    COM_INTERFACE_ENTRY(IAssembly)
    COM_INTERFACE_ENTRY(IDispatch)
    END_COM_MAP()

    BEGIN_SINK_MAP(CVoAssembly)
    SINK_ENTRY_EX(kAssemblyEventsSinkId, __uuidof(DAssemblyDocEvents), 2,
                  &CVoAssembly::OnAssemblyDocDestroy)
    SINK_ENTRY_EX(kAssemblyEventsSinkId, __uuidof(DAssemblyDocEvents), 5,
                  &CVoAssembly::OnAssemblyDocNotify5)
    END_SINK_MAP()

    CVoAssembly() : CVoDocument(kAssemblyDocumentKind) {}

    HRESULT Attach(QELEngine* engine, IModelDoc2* document);
    void Detach();

    virtual HRESULT OnAssemblyDocDestroy();
    virtual HRESULT OnAssemblyDocNotify5();

private:
    CComPtr<IModelDoc2> m_document;
    QELEngine* m_engine = nullptr;
    bool m_advised = false;
};
