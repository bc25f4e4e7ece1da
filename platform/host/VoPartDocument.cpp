/*
 * Answers callers about an open part and tells sinks what happens to it. Bodies, features and
 * selection come from the shared PartEntities, while units, views, guards and change counts are
 * kept here. Initialise must come first, because it creates the entities that the other methods
 * dereference. Sinks may call back in the middle of an event, so views are held by reference while
 * events run and are looked up again afterwards. Once m_closing is set, edits, saves and new views
 * are refused with E_UNEXPECTED.
 */
#include "VoPartDocument.h"

#include "BstrCopy.h"
#include "PartEntity.h"
#include "SheetMetalConversion.h"
#include "VoMarkup.h"
#include "VoSelectionServices.h"

#include <win32/utf8.h>

#include <algorithm>

namespace vortell
{
namespace
{
HRESULT display(LONG unitCode, LONG decimals, LONG* unit, LONG* decimalPlaces)
{
    if (unit == nullptr || decimalPlaces == nullptr)
        return E_POINTER;
    *unit = unitCode;
    *decimalPlaces = decimals;
    return S_OK;
}
} // namespace

HRESULT VoPartDocument::Initialise(std::filesystem::path path, PartModel model)
{
    m_path = std::move(path);
    // The units are read out first, because the model is moved into PartEntities below.
    m_lengthUnit = model.lengthUnit;
    m_lengthDecimals = model.lengthDecimals;
    m_angleUnit = model.angleUnit;
    m_angleDecimals = model.angleDecimals;
    m_entities = std::make_shared<PartEntities>(std::move(model));
    // Only satisfies the out parameter: m_views holds its own reference, so the view stays open
    // when this one goes.
    CComPtr<IVoModelView> first;
    return OpenModelView(&first);
}

STDMETHODIMP VoPartDocument::GetDocumentType(LONG* type)
{
    if (type == nullptr)
        return E_POINTER;
    *type = voDocumentPart;
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetFileName(BSTR* name)
{
    return CopyToBstr(win32::fromUtf8(m_path.filename().string()), name);
}

STDMETHODIMP VoPartDocument::GetFilePath(BSTR* path)
{
    return CopyToBstr(win32::fromUtf8(m_path.string()), path);
}

STDMETHODIMP VoPartDocument::CastRays(IBody* const* bodies, LONG bodyCount,
                                      const double* basePoints, const double* directions,
                                      LONG rayCount, LONG hitMode, double hitRadius,
                                      double minDistance, LONG* hitCount)
{
    if (hitCount == nullptr)
        return E_POINTER;
    // The qualified name reaches the free function, which this method's own name hides. The hits
    // stay in m_rayHits until the next cast replaces them, and the count is reported even when the
    // cast returns a failure.
    const HRESULT hr = vortell::CastRays(bodies, bodyCount, basePoints, directions, rayCount,
                                         hitMode, hitRadius, minDistance, m_rayHits);
    *hitCount = static_cast<LONG>(m_rayHits.size());
    return hr;
}

STDMETHODIMP VoPartDocument::GetRayHits(LONG valueCount, double* values)
{
    if (values == nullptr)
        return E_POINTER;
    if (valueCount < 0)
        return E_INVALIDARG;
    // Each hit takes six values, so a caller needs six times the hit count. With two hits and room
    // for 8 values, the first hit and the ray and body of the second are written, then S_FALSE is
    // returned; room for 12 gives S_OK.
    LONG written = 0;
    for (const RayHit& hit : m_rayHits)
    {
        const double six[6] = {static_cast<double>(hit.ray),
                               static_cast<double>(hit.body),
                               static_cast<double>(hit.face),
                               hit.point.x,
                               hit.point.y,
                               hit.point.z};
        for (double value : six)
        {
            if (written == valueCount)
                return S_FALSE;
            values[written++] = value;
        }
    }
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetLengthDisplay(LONG* unit, LONG* decimalPlaces)
{
    return display(m_lengthUnit, m_lengthDecimals, unit, decimalPlaces);
}

STDMETHODIMP VoPartDocument::GetAngleDisplay(LONG* unit, LONG* decimalPlaces)
{
    return display(m_angleUnit, m_angleDecimals, unit, decimalPlaces);
}

STDMETHODIMP VoPartDocument::GetBodyCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(m_entities->model().bodies.size());
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetBody(LONG index, IBody** body)
{
    if (body == nullptr)
        return E_POINTER;
    *body = nullptr;
    if (!IsValidIndex(index, m_entities->model().bodies.size()))
        return E_INVALIDARG;
    return m_entities->GetBody(index, body);
}

STDMETHODIMP VoPartDocument::GetBodies(LONG kind, VARIANT_BOOL, VARIANT* bodies)
{
    if (bodies == nullptr)
        return E_POINTER;
    VariantInit(bodies);
    const auto count = static_cast<LONG>(m_entities->model().bodies.size());
    // Only kind 0 lists bodies. Another kind, or a part without bodies, succeeds with the VARIANT
    // left empty, so callers must check its type before they use the array.
    if (kind != 0 || count == 0)
        return S_OK;
    SAFEARRAY* array = SafeArrayCreateVector(VT_UNKNOWN, 0, static_cast<ULONG>(count));
    if (array == nullptr)
        return E_OUTOFMEMORY;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<IBody> body;
        if (const HRESULT hr = m_entities->GetBody(i, &body); FAILED(hr))
        {
            // Destroying the array also releases the bodies already put into it.
            SafeArrayDestroy(array);
            return hr;
        }
        // For VT_UNKNOWN the interface pointer itself is passed, not its address. The array adds
        // its own reference, so the local one may go at the end of the pass.
        SafeArrayPutElement(array, &i, static_cast<IUnknown*>(body));
    }
    // Filled in only once the array is complete; after a failure the caller still holds an empty
    // VARIANT.
    bodies->vt = VT_ARRAY | VT_UNKNOWN;
    bodies->parray = array;
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetMarkup(IVoMarkup** markup)
{
    return CreateMarkupObject<VoMarkup>(markup, m_entities, 0);
}

STDMETHODIMP VoPartDocument::GetFeatureCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(m_entities->features().count());
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetFeatureAt(LONG position, IVoFeature** feature)
{
    if (feature == nullptr)
        return E_POINTER;
    *feature = nullptr;
    // Positions count from 1 while the feature list counts from 0: position 1 reads entry 0, and
    // with three features position 3 is the last.
    if (!IsValidIndex(position - 1, m_entities->features().count()))
        return E_INVALIDARG;
    return m_entities->GetFeature(m_entities->features().at(static_cast<std::size_t>(position - 1)),
                                  feature);
}

STDMETHODIMP VoPartDocument::ClearSelection()
{
    m_entities->display().record(L"ClearSelection");
    m_entities->selection().clear();
    return S_OK;
}

STDMETHODIMP VoPartDocument::Regenerate(LONG)
{
    // While held, requests collapse into one flag, so several of them lead to a single rebuild.
    if (IsRebuildHeld())
        m_rebuildHeld = true;
    else
        Rebuild();
    return S_OK;
}

void VoPartDocument::Rebuild()
{
    // Cleared before the event: a sink that enters a holding guard and asks again sets the flag
    // anew, and that request must survive.
    m_rebuildHeld = false;
    m_events.Fire(voPartEventRegenerated);
}

STDMETHODIMP VoPartDocument::ConvertToSheetMetal(double thickness, IUnknown* ripEdges,
                                                 double kFactor, double bendRadius, SHORT,
                                                 double reliefRatio, SHORT flatPattern,
                                                 SHORT* converted)
{
    const SheetMetalConversionOptions options{thickness,  ripEdges,    kFactor,
                                              bendRadius, reliefRatio, flatPattern != 0};
    return ConvertSelectionToSheetMetal(*m_entities, options, converted);
}

STDMETHODIMP VoPartDocument::GetSelectionServices(IVoSelectionServices** services)
{
    if (services == nullptr)
        return E_POINTER;
    *services = nullptr;
    CComObject<VoSelectionServices>* created = nullptr;
    if (const HRESULT hr = CComObject<VoSelectionServices>::CreateInstance(&created); FAILED(hr))
        return hr;
    // The entities are shared, not copied, so the services work on the same selection as
    // ClearSelection.
    created->Attach(m_entities);
    return created->QueryInterface(__uuidof(IVoSelectionServices),
                                   reinterpret_cast<void**>(services));
}

// The stand-in host draws nothing into its views; fitting changes nothing either.
STDMETHODIMP VoPartDocument::RedrawViews(LONG)
{
    DrawViews();
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetUnsavedChanges(VARIANT_BOOL* unsaved)
{
    // Compares counts, not contents. After one change and a save both are 1; undoing that change
    // gives 0 against 1, which is unsaved again.
    if (unsaved == nullptr)
        return E_POINTER;
    *unsaved = m_changes != m_savedChanges ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetBusyState(LONG* busy)
{
    if (busy == nullptr)
        return E_POINTER;
    *busy = m_busy ? 1 : 0;
    return S_OK;
}

STDMETHODIMP VoPartDocument::EnterGuardedState(VARIANT_BOOL holdRebuild)
{
    // Non-holding guards are pushed too, so that each leave has its own entry to remove.
    m_guards.push_back(holdRebuild != VARIANT_FALSE);
    return S_OK;
}

STDMETHODIMP VoPartDocument::LeaveGuardedState()
{
    if (m_guards.empty())
        return E_UNEXPECTED;
    // Guards leave in reverse order of entry. With a holding guard entered first and a plain one
    // second, the first leave removes the plain one and the rebuild stays held; the second leave
    // runs it. A closing document skips it.
    m_guards.pop_back();
    // The rebuild asked for while held happens when the last holding guard has gone.
    if (m_rebuildHeld && !IsRebuildHeld() && !m_closing)
        Rebuild();
    return S_OK;
}

bool VoPartDocument::IsRebuildHeld() const
{
    return std::find(m_guards.begin(), m_guards.end(), true) != m_guards.end();
}

STDMETHODIMP VoPartDocument::Redraw()
{
    m_entities->display().record(L"Redraw");
    DrawViews();
    return S_OK;
}

void VoPartDocument::DrawViews()
{
    // Held: a sink may close views while it hears of the drawing.
    const ViewList views = m_views;
    // The copy keeps the views alive, but one may have been closed by an earlier sink, so each is
    // checked against the current list before it is drawn.
    for (const auto& view : views)
        if (!view->IsClosing() && FindView(view) != m_views.end())
        {
            ++m_drawCount;
            // The outcome is kept in a local because a sink may switch m_keepViewPixels during the
            // event; End must match a Begin that succeeded.
            const bool drawing = m_keepViewPixels && view->Graphics().Begin();
            view->m_events.Fire(voViewEventDrawn);
            if (drawing)
                view->Graphics().End();
        }
}

VoPartDocument::ViewList::iterator VoPartDocument::FindView(IVoModelView* view)
{
    // Compares COM identity, so a pointer to the same view matches however it was obtained. The
    // cast picks one of the view's several IUnknown bases. A null view matches nothing and yields
    // end().
    const CComPtr<IVoModelView> wanted(view);
    return std::find_if(m_views.begin(), m_views.end(),
                        [&](const auto& open)
                        { return wanted.IsEqualObject(static_cast<IVoModelView*>(open.p)); });
}

STDMETHODIMP VoPartDocument::GetFirstModelView(IVoModelView** view)
{
    if (view == nullptr)
        return E_POINTER;
    *view = nullptr;
    if (m_views.empty())
        return S_FALSE;
    // CopyTo adds the reference that the caller has to release.
    return CComPtr<IVoModelView>(m_views.front().p).CopyTo(view);
}

STDMETHODIMP VoPartDocument::GetNextModelView(IVoModelView* after, IVoModelView** next)
{
    if (next == nullptr)
        return E_POINTER;
    *next = nullptr;
    if (after == nullptr)
        return E_INVALIDARG;
    const auto found = FindView(after);
    // A view closed since the last step is no longer found, so a walk that closes views must fetch
    // the next one first. S_FALSE below means the regular end.
    if (found == m_views.end())
        return E_INVALIDARG;
    if (found + 1 == m_views.end())
        return S_FALSE;
    return CComPtr<IVoModelView>((found + 1)->p).CopyTo(next);
}

HRESULT VoPartDocument::OpenModelView(IVoModelView** view)
{
    if (view == nullptr)
        return E_POINTER;
    *view = nullptr;
    if (m_closing)
        return E_UNEXPECTED;
    CComObject<VoModelView>* created = nullptr;
    if (const HRESULT hr = CComObject<VoModelView>::CreateInstance(&created); FAILED(hr))
        return hr;
    // Takes the first reference, so the view is freed if adding it to the list throws.
    const CComPtr<CComObject<VoModelView>> opened(created);
    // The number only counts up, so a closed view's number is not given to a later one.
    created->Initialise(this, ++m_lastViewNumber);
    m_views.push_back(opened);
    return CComPtr<IVoModelView>(created).CopyTo(view);
}

HRESULT VoPartDocument::CloseModelView(IVoModelView* view)
{
    if (view == nullptr)
        return E_POINTER;
    auto found = FindView(view);
    if (found == m_views.end())
        return E_INVALIDARG;
    // Held here because the list may drop its reference while the sinks run.
    const CComPtr<CComObject<VoModelView>> closing = *found;
    if (closing->IsClosing())
        return S_OK; // closed from inside its own event: the outer close ends it
    closing->Close();
    // Sinks may have opened or closed views during Close, which invalidates the earlier iterator.
    found = FindView(view);
    if (found != m_views.end())
        m_views.erase(found);
    return S_OK;
}

HRESULT VoPartDocument::RotateModelView(IVoModelView* view)
{
    // A null view is not found either, so it also ends in E_INVALIDARG.
    const auto found = FindView(view);
    if (found == m_views.end())
        return E_INVALIDARG;
    const CComPtr<CComObject<VoModelView>> turned = *found;
    turned->m_events.Fire(voViewEventOrientationChanged);
    return S_OK;
}

void VoPartDocument::FinalRelease()
{
    // Callers may hold a view longer than the document. Its pointer back is not counted and would
    // dangle if it were not cleared here.
    for (const auto& view : m_views)
        view->Forget();
}

void VoPartDocument::Close()
{
    // Set before the event, so that sinks can no longer change or save the document or open views.
    m_closing = true;
    m_events.Fire(voPartEventDestroying);
    // Views opened or closed by the sinks meanwhile are taken as they are now.
    const ViewList views = m_views;
    // A view already closing has told its sinks further up the call stack and must not tell them
    // twice.
    for (const auto& view : views)
        if (!view->IsClosing())
            view->Close();
    m_views.clear();
}

HRESULT VoPartDocument::ChangeModel()
{
    if (m_closing)
        return E_UNEXPECTED;
    // A change made after undoing past the saved state leaves that state unreachable.
    if (m_savedChanges > m_changes)
        m_savedChanges = -1;
    // Say the save was at 3 and two changes were undone: this one takes the count from 1 to 2. Had
    // m_savedChanges stayed 3, one more change would make the two equal and the document would
    // seem saved.
    ++m_changes;
    m_events.Fire(voPartEventModelChanged);
    return S_OK;
}

HRESULT VoPartDocument::EditProperty(const std::wstring& name)
{
    if (m_closing)
        return E_UNEXPECTED;
    // Property edits share the change count with model changes, so the same rule applies and
    // UndoChange takes them back as well.
    if (m_savedChanges > m_changes)
        m_savedChanges = -1;
    ++m_changes;
    m_events.FireWith(voPartEventPropertiesChanged, CComBSTR(name.c_str()));
    return S_OK;
}

HRESULT VoPartDocument::UndoChange()
{
    if (m_closing)
        return E_UNEXPECTED;
    // With nothing left to undo, no event fires, and the count stays at zero or above.
    if (m_changes == 0)
        return S_FALSE;
    --m_changes;
    m_events.Fire(voPartEventUndone);
    return S_OK;
}

HRESULT VoPartDocument::Save()
{
    if (m_closing)
        return E_UNEXPECTED;
    const CComBSTR path(win32::fromUtf8(m_path.string()).c_str());
    m_events.FireWith(voPartEventFileSaving, path);
    // Taken after the saving event, so changes its sinks make are included, and before the saved
    // event, whose sinks then find nothing unsaved.
    m_savedChanges = m_changes;
    m_events.FireWith(voPartEventFileSaved, path);
    return S_OK;
}

HRESULT VoPartDocument::SaveAs(const std::wstring& path)
{
    if (m_closing)
        return E_UNEXPECTED;
    if (path.empty())
        return E_INVALIDARG;
    // Made absolute so that m_path does not depend on a later change of the current directory.
    const std::filesystem::path target =
        std::filesystem::absolute(std::filesystem::path(win32::toUtf8(path)));
    m_events.FireWith(voPartEventFileSavingAs, CComBSTR(win32::fromUtf8(target.string()).c_str()));
    std::error_code error;
    // Skips copying a file onto itself. If the comparison fails, for instance because the target
    // does not exist yet, it gives false and the copy goes ahead; copy_file then sets the error
    // anew.
    if (!std::filesystem::equivalent(m_path, target, error))
    {
        std::filesystem::copy_file(m_path, target,
                                   std::filesystem::copy_options::overwrite_existing, error);
        // Leaves the path and the saved count as they were, and no saved event follows.
        if (error)
            return HRESULT_FROM_WIN32(ERROR_CANTWRITE);
    }
    m_path = target;
    m_savedChanges = m_changes;
    m_events.FireWith(voPartEventFileSaved, CComBSTR(win32::fromUtf8(m_path.string()).c_str()));
    return S_OK;
}

HRESULT VoPartDocument::SetUnits(LONG lengthUnit, LONG lengthDecimals, LONG angleUnit,
                                 LONG angleDecimals)
{
    if (m_closing)
        return E_UNEXPECTED;
    const auto decimalsFit = [](LONG decimals) { return decimals >= 0 && decimals <= 8; };
    // Everything is checked before anything is stored, so one bad value leaves all four settings
    // unchanged. The range tests rely on the order of the unit constants.
    if (lengthUnit < voLengthMillimetre || lengthUnit > voLengthMicroinch ||
        angleUnit < voAngleDegrees || angleUnit > voAngleSextant || !decimalsFit(lengthDecimals) ||
        !decimalsFit(angleDecimals))
        return E_INVALIDARG;
    m_lengthUnit = lengthUnit;
    m_lengthDecimals = lengthDecimals;
    m_angleUnit = angleUnit;
    m_angleDecimals = angleDecimals;
    m_events.Fire(voPartEventUnitsChanged);
    return S_OK;
}

DocumentControl* GetDocumentControl(IModelDoc2* document)
{
    // Null for a null document or one of another class. No reference is added, so the result is
    // valid only while the caller holds the document.
    return dynamic_cast<VoPartDocument*>(document);
}
} // namespace vortell
