// An open part document: its units and its bodies.
#pragma once

#include "LiveHostObject.h"
#include "PartEntities.h"
#include "RayCast.h"

#include <atlcom.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace vortell
{
class VoPartDocument : public CComObjectRootEx<CComSingleThreadModel>,
                       public LiveHostObject,
                       public IModelDoc2,
                       public IVoPartDoc,
                       public IVoDocumentServices
{
public:
    BEGIN_COM_MAP(VoPartDocument)
    COM_INTERFACE_ENTRY(IModelDoc2)
    COM_INTERFACE_ENTRY(IModelDoc)
    COM_INTERFACE_ENTRY(IVoPartDoc)
    COM_INTERFACE_ENTRY(IVoDocumentServices)
    END_COM_MAP()

    void Initialise(std::filesystem::path path, PartModel model);
    const std::filesystem::path& path() const { return m_path; }

    // IModelDoc
    STDMETHOD(GetDocumentType)(LONG* type) override;
    STDMETHOD(GetFileName)(BSTR* name) override;
    STDMETHOD(GetFilePath)(BSTR* path) override;
    STDMETHOD(CastRays)
    (IBody* const* bodies, LONG bodyCount, const double* basePoints, const double* directions,
     LONG rayCount, LONG hitMode, double hitRadius, double minDistance, LONG* hitCount) override;
    STDMETHOD(GetRayHits)(LONG valueCount, double* values) override;

    // IModelDoc2
    STDMETHOD(GetLengthDisplay)(LONG* unit, LONG* decimalPlaces) override;
    STDMETHOD(GetAngleDisplay)(LONG* unit, LONG* decimalPlaces) override;
    STDMETHOD(GetFeatureCount)(LONG* count) override;
    STDMETHOD(GetFeatureAt)(LONG position, IVoFeature** feature) override;
    STDMETHOD(ClearSelection)() override;
    STDMETHOD(Regenerate)(LONG everything) override;
    STDMETHOD(GetMarkup)(IVoMarkup** markup) override;

    // IVoPartDoc
    STDMETHOD(GetBodyCount)(LONG* count) override;
    STDMETHOD(GetBody)(LONG index, IBody** body) override;
    STDMETHOD(ConvertToSheetMetal)
    (double thickness, IUnknown* ripEdges, double kFactor, double bendRadius, SHORT keepBody,
     double reliefRatio, SHORT flatPattern, SHORT* converted) override;

    // IVoDocumentServices
    STDMETHOD(GetSelectionServices)(IVoSelectionServices** services) override;
    STDMETHOD(RedrawViews)(LONG fit) override;

private:
    std::filesystem::path m_path;
    std::shared_ptr<PartEntities> m_entities;
    std::vector<RayHit> m_rayHits;
};
} // namespace vortell
