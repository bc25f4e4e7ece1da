// The host application: its open documents, the active one, and the modeller.
#pragma once

#include "LiveHostObject.h"
#include "VoPartDocument.h"

#include <VoPublished.h>
#include <atlcom.h>

#include <string>
#include <vector>

namespace vortell
{
class VoApplication : public CComObjectRootEx<CComSingleThreadModel>,
                      public LiveHostObject,
                      public IVortell
{
public:
    BEGIN_COM_MAP(VoApplication)
    COM_INTERFACE_ENTRY(IVortell)
    END_COM_MAP()

    HRESULT FinalConstruct();

    STDMETHOD(GetRevision)(BSTR* revision) override;
    STDMETHOD(GetLanguage)(BSTR* language) override;
    STDMETHOD(GetActiveDocument)(IModelDoc2** document) override;
    STDMETHOD(GetGeometryEngine)(IModeler** modeler) override;
    STDMETHOD(OpenPart)(LPCWSTR path, IModelDoc2** document) override;

    // Why the last OpenPart on this thread failed; empty after a success.
    static const std::wstring& LastOpenError();

private:
    std::vector<CComPtr<CComObject<VoPartDocument>>> m_documents;
    CComPtr<IModelDoc2> m_active;
    CComPtr<IModeler> m_modeler;
};
} // namespace vortell
