/*
 * Hands out the part's annotations and its scheme linker as COM objects.
 */
#include "VoMarkup.h"

#include "VoToleranceScheme.h"

namespace vortell
{
STDMETHODIMP VoMarkup::GetAnnotationCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(markup().annotations.size());
    return S_OK;
}

STDMETHODIMP VoMarkup::GetAnnotations(LONG count, IAnnotation** annotations)
{
    if (annotations == nullptr)
        return E_POINTER;
    if (count < 0)
        return E_INVALIDARG;
    const LONG available = static_cast<LONG>(markup().annotations.size());
    for (LONG i = 0; i < count; ++i)
    {
        annotations[i] = nullptr;
        // Asking for more than there are is allowed: with 3 annotations and a count of 5, slots 3
        // and 4 become null and the call succeeds.
        if (i >= available)
            continue;
        if (const HRESULT hr = m_entities->GetAnnotation(i, &annotations[i]); FAILED(hr))
        {
            // The references already taken are given back, so a failed call leaves none of them
            // for the caller to release. If slot 2 fails, slots 0 and 1 are released and set to
            // null.
            for (LONG taken = 0; taken < i; ++taken)
            {
                if (annotations[taken] != nullptr)
                    annotations[taken]->Release();
                annotations[taken] = nullptr;
            }
            return hr;
        }
    }
    return S_OK;
}

STDMETHODIMP VoMarkup::GetLinker(IVoSchemeLinker** linker)
{
    return CreateMarkupObject<VoSchemeLinker>(linker, m_entities, 0);
}
} // namespace vortell
