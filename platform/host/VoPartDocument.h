// An open part document: its units, its bodies, its model views and its events.
#pragma once

#include "LiveHostObject.h"
#include "PartEntities.h"
#include "RayCast.h"
#include "VoModelState.h"
#include "VoModelView.h"

#include <VoDisplay.h>
#include <atlcom.h>
#include <vortell/DocumentControl.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace vortell
{
class VoPartDocument : public CComObjectRootEx<CComSingleThreadModel>,
                       public LiveHostObject,
                       public IModelDoc2,
                       public IVoPartDoc,
                       public IVoDocumentServices,
                       public IVoDocumentDisplay,
                       public IConnectionPointContainerImpl<VoPartDocument>,
                       public DocumentControl
{
public:
    BEGIN_COM_MAP(VoPartDocument)
    COM_INTERFACE_ENTRY(IModelDoc2)
    COM_INTERFACE_ENTRY(IModelDoc)
    COM_INTERFACE_ENTRY(IVoPartDoc)
    COM_INTERFACE_ENTRY(IVoDocumentServices)
    COM_INTERFACE_ENTRY(IVoDocumentDisplay)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
    END_COM_MAP()

    BEGIN_CONNECTION_POINT_MAP(VoPartDocument)
    CONNECTION_POINT_ENTRY(m_events)
    END_CONNECTION_POINT_MAP()

    void FinalRelease();

    // Takes the model and opens the document's first model view.
    HRESULT Initialise(std::filesystem::path path, PartModel model);
    const std::filesystem::path& path() const { return m_path; }
    // Tells the document's sinks, then each view's sinks, that it closes, and closes its
    // views. The application keeps the document listed meanwhile.
    void Close();
    // From here on the document counts as closing: a second close does nothing.
    void MarkClosing() { m_closing = true; }
    bool IsClosing() const { return m_closing; }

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
    STDMETHOD(GetUnsavedChanges)(VARIANT_BOOL* unsaved) override;
    STDMETHOD(GetBusyState)(LONG* busy) override;
    STDMETHOD(EnterGuardedState)(VARIANT_BOOL holdRebuild) override;
    STDMETHOD(LeaveGuardedState)() override;
    STDMETHOD(Redraw)() override;
    STDMETHOD(GetFirstModelView)(IVoModelView** view) override;
    STDMETHOD(GetNextModelView)(IVoModelView* after, IVoModelView** next) override;

    // IVoDocumentDisplay (VoPartDocumentDisplay.cpp)
    STDMETHOD(ZoomToSelection)() override;
    STDMETHOD(KeepViewsForSelection)() override;
    STDMETHOD(UpdateGraphics)() override;
    STDMETHOD(GetDisplaySettings)(IVoDisplaySettings** settings) override;
    STDMETHOD(GetModelStates)(IVoModelStates** states) override;
    STDMETHOD(GetAppearance)(double values[9]) override;

    // IVoPartDoc
    STDMETHOD(GetBodyCount)(LONG* count) override;
    STDMETHOD(GetBody)(LONG index, IBody** body) override;
    STDMETHOD(GetBodies)(LONG kind, VARIANT_BOOL visibleOnly, VARIANT* bodies) override;
    STDMETHOD(ConvertToSheetMetal)
    (double thickness, IUnknown* ripEdges, double kFactor, double bendRadius, SHORT keepBody,
     double reliefRatio, SHORT flatPattern, SHORT* converted) override;

    // IVoDocumentServices
    STDMETHOD(GetSelectionServices)(IVoSelectionServices** services) override;
    STDMETHOD(RedrawViews)(LONG fit) override;

    // DocumentControl
    HRESULT ChangeModel() override;
    HRESULT EditProperty(const std::wstring& name) override;
    HRESULT UndoChange() override;
    HRESULT Save() override;
    HRESULT SaveAs(const std::wstring& path) override;
    HRESULT SetUnits(LONG lengthUnit, LONG lengthDecimals, LONG angleUnit,
                     LONG angleDecimals) override;
    void SetBusy(bool busy) override { m_busy = busy; }
    LONG GuardDepth() const override { return static_cast<LONG>(m_guards.size()); }
    HRESULT OpenModelView(IVoModelView** view) override;
    HRESULT CloseModelView(IVoModelView* view) override;
    HRESULT RotateModelView(IVoModelView* view) override;
    LONG DrawCount() const override { return m_drawCount; }
    std::vector<std::wstring> CallLog() const override;
    void ClearCallLog() override;
    void KeepCallLog(bool keep) override;
    void KeepViewPixels(bool keep) override { m_keepViewPixels = keep; }
    void ActivateModelState(const std::wstring& name) override;
    std::vector<LONG> FittedEntities() const override { return m_fittedTo; }
    std::vector<std::uint8_t> ViewPixels(IVoModelView* view) override;

    CComConnectionPoint m_events{this, __uuidof(DPartDocEvents)};

private:
    using ViewList = std::vector<CComPtr<CComObject<VoModelView>>>;

    ViewList::iterator FindView(IVoModelView* view);
    void DrawViews();
    void Rebuild();
    bool IsRebuildHeld() const;

    std::filesystem::path m_path;
    std::shared_ptr<PartEntities> m_entities;
    std::vector<RayHit> m_rayHits;
    LONG m_lengthUnit = voLengthMillimetre;
    LONG m_lengthDecimals = 2;
    LONG m_angleUnit = voAngleDegrees;
    LONG m_angleDecimals = 2;
    ViewList m_views;
    LONG m_lastViewNumber = 0;
    // Changes made and not undone; what that count was at the last save, -1 when the
    // saved state can no longer be reached by undoing.
    LONG m_changes = 0;
    LONG m_savedChanges = 0;
    bool m_busy = false;
    // One entry per guarded operation entered and not left: whether it holds rebuilds.
    std::vector<bool> m_guards;
    bool m_rebuildHeld = false;
    bool m_closing = false;
    LONG m_drawCount = 0;
    bool m_keepViewPixels = true;
    // The ids of the entities the views were last fitted to.
    std::vector<LONG> m_fittedTo;
    // Made on first request; a restore asks for it once per face.
    CComPtr<CComObject<VoModelStates>> m_modelStates;
};
} // namespace vortell
