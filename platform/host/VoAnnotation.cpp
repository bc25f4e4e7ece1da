/*
 * Answers an add-in's questions about one annotation of a part, and about the rows of a tolerance
 * frame, straight from the part's model. GetDetail leads from the general object to the particular
 * one: it makes a surface finish or tolerance frame object over the same entities and index, so
 * both read the same record. The caller's pointers are checked and cleared before anything can
 * fail.
 */
#include "VoAnnotation.h"

#include "BstrCopy.h"
#include "VoSelectionServices.h"
#include "VoSurfaceFinish.h"

#include <oleauto.h>

namespace vortell
{
namespace
{
// A text of a frame row, or null for one the row does not have.
HRESULT CopyText(const std::optional<std::wstring>& text, BSTR* copy)
{
    if (text)
        return CopyToBstr(*text, copy);
    *copy = nullptr;
    return S_OK;
}
} // namespace

STDMETHODIMP VoAnnotation::GetEntityKind(LONG* kind)
{
    if (kind == nullptr)
        return E_POINTER;
    *kind = voEntityAnnotation;
    return S_OK;
}

STDMETHODIMP VoAnnotation::GetId(LONG* id)
{
    if (id == nullptr)
        return E_POINTER;
    *id = annotation().id;
    return S_OK;
}

STDMETHODIMP VoAnnotation::Select(VARIANT_BOOL append, IVoSelectionData* data,
                                  VARIANT_BOOL* selected)
{
    return SelectEntity(*m_entities, {0, voEntityAnnotation, m_index, 0}, append, data, selected);
}

STDMETHODIMP VoAnnotation::GetAnnotationKind(LONG* kind)
{
    if (kind == nullptr)
        return E_POINTER;
    *kind = annotation().kind;
    return S_OK;
}

STDMETHODIMP VoAnnotation::GetDetail(IUnknown** detail)
{
    if (detail == nullptr)
        return E_POINTER;
    *detail = nullptr;
    // Two kinds have a detail object. For the others the caller gets null with S_FALSE, which
    // still passes SUCCEEDED, so the pointer has to be tested too.
    if (annotation().kind == voAnnotationSurfaceFinish)
    {
        IVoSurfaceFinish* finish = nullptr;
        const HRESULT hr = CreateMarkupObject<VoSurfaceFinish>(&finish, m_entities, m_index);
        *detail = finish;
        return hr;
    }
    if (annotation().kind != voAnnotationToleranceFrame)
        return S_FALSE;
    IVoToleranceFrame* frame = nullptr;
    const HRESULT hr = CreateMarkupObject<VoToleranceFrame>(&frame, m_entities, m_index);
    *detail = frame;
    return hr;
}

STDMETHODIMP VoToleranceFrame::GetRowCount(SHORT* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<SHORT>(rows().size());
    return S_OK;
}

STDMETHODIMP VoToleranceFrame::GetRow(SHORT index, BSTR* tolerance, BSTR* secondTolerance,
                                      BSTR* primaryDatum, BSTR* secondaryDatum, BSTR* tertiaryDatum)
{
    BSTR* const texts[] = {tolerance, secondTolerance, primaryDatum, secondaryDatum, tertiaryDatum};
    // All five texts are required. They are cleared before the index is checked, so a bad index
    // leaves nulls and the clean-up below can free each one.
    for (BSTR* text : texts)
    {
        if (text == nullptr)
            return E_POINTER;
        *text = nullptr;
    }
    if (!IsValidIndex(index, rows().size()))
        return E_INVALIDARG;
    const FrameRow& row = rows()[static_cast<std::size_t>(index)];
    // Text i of the row goes to parameter i, so the order of texts must match the row's, and a row
    // may hold at most five.
    for (std::size_t i = 0; i < row.size(); ++i)
    {
        if (const HRESULT hr = CopyText(row[i], texts[i]); FAILED(hr))
        {
            // If the third copy fails, the two made before it are freed here; SysFreeString
            // ignores the nulls of the rest.
            for (BSTR* text : texts)
            {
                SysFreeString(*text);
                *text = nullptr;
            }
            return hr;
        }
    }
    return S_OK;
}
} // namespace vortell
