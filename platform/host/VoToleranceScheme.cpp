/*
 * Walks from a part's tolerance scheme to its single tolerances, and from a tolerance back to the
 * annotation showing it. Each step creates a small COM object over the same m_entities: linker,
 * data, list, entry, tolerance. The entry's index travels along to pick the tolerance.
 */
#include "VoToleranceScheme.h"

#include "VoSchemeTolerance.h"

namespace vortell
{
STDMETHODIMP VoSchemeLinker::GetSchemeData(IUnknown** data)
{
    if (data == nullptr)
        return E_POINTER;
    // The typed local is needed because an IVoSchemePart** does not convert to the caller's
    // IUnknown**.
    IVoSchemePart* part = nullptr;
    const HRESULT hr = CreateMarkupObject<VoSchemeData>(&part, m_entities, 0);
    *data = part;
    return hr;
}

STDMETHODIMP VoSchemeLinker::GetShowingObject(IUnknown* tolerance, IUnknown** shown)
{
    if (shown == nullptr)
        return E_POINTER;
    *shown = nullptr;
    CComQIPtr<IVoSchemeTolerance> schemeTolerance(tolerance);
    // A null or foreign object leaves a null pointer here, so it ends in E_INVALIDARG below.
    const auto* object = dynamic_cast<const VoSchemeTolerance*>(schemeTolerance.p);
    if (object == nullptr || !object->belongsTo(*m_entities))
        return E_INVALIDARG;
    const std::optional<int> annotation = object->tolerance().annotation;
    // Tests presence, not value: annotation 0 still counts as shown.
    if (!annotation)
        return S_FALSE;
    IAnnotation* showing = nullptr;
    const HRESULT hr = m_entities->GetAnnotation(*annotation, &showing);
    *shown = showing;
    return hr;
}

STDMETHODIMP VoSchemeData::GetTolerances(IVoSchemeList** list)
{
    if (list == nullptr)
        return E_POINTER;
    *list = nullptr;
    // VoSchemeList dereferences the scheme without testing it, relying on this check.
    if (!markup().scheme)
        return S_FALSE;
    return CreateMarkupObject<VoSchemeList>(list, m_entities, 0);
}

STDMETHODIMP VoSchemeList::GetCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(markup().scheme->size());
    return S_OK;
}

STDMETHODIMP VoSchemeList::GetItem(LONG index, IVoSchemeEntry** entry)
{
    if (entry == nullptr)
        return E_POINTER;
    *entry = nullptr;
    if (!IsValidIndex(index, markup().scheme->size()))
        return E_INVALIDARG;
    return CreateMarkupObject<VoSchemeEntry>(entry, m_entities, index);
}

STDMETHODIMP VoSchemeEntry::GetTolerance(IUnknown** tolerance)
{
    if (tolerance == nullptr)
        return E_POINTER;
    IVoSchemeTolerance* created = nullptr;
    const HRESULT hr = CreateMarkupObject<VoSchemeTolerance>(&created, m_entities, m_index);
    *tolerance = created;
    return hr;
}
} // namespace vortell
