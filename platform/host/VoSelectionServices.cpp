/*
 * Exposes the current selection of a part to COM callers and records their calls in the part's
 * display. The selection itself lives in the shared PartEntities, so this object and SelectEntity
 * work on the same state. A caller can begin a selection, make a data object, set a mark on it and
 * pass it to a select call, then read entity and mark back by index.
 */
#include "VoSelectionServices.h"

#include "PartEntity.h"
#include "VoSelectionData.h"

namespace vortell
{
STDMETHODIMP VoSelectionServices::BeginSelection(LONG append, LONG filter)
{
    if (filter != voSelectAnything && filter != voSelectFaces)
        return E_INVALIDARG;
    // The test spares building the text when calls are not kept. With append 1 the text starts
    // with "BeginSelection 1 ".
    if (m_entities->display().keepsCalls())
        m_entities->display().record(L"BeginSelection " + std::to_wstring(append) + L" " +
                                     std::to_wstring(filter));
    m_entities->selection().begin(append != 0, filter);
    return S_OK;
}

STDMETHODIMP VoSelectionServices::CreateSelectionData(IVoSelectionData** data)
{
    if (data == nullptr)
        return E_POINTER;
    *data = nullptr;
    m_entities->display().record(L"CreateSelectionData");
    CComObject<VoSelectionData>* created = nullptr;
    if (const HRESULT hr = CComObject<VoSelectionData>::CreateInstance(&created); FAILED(hr))
        return hr;
    // The new object has no references yet; QueryInterface adds the one the caller owns.
    return created->QueryInterface(__uuidof(IVoSelectionData), reinterpret_cast<void**>(data));
}

STDMETHODIMP VoSelectionServices::GetSelectionCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(m_entities->selection().entries().size());
    return S_OK;
}

STDMETHODIMP VoSelectionServices::GetSelection(LONG index, IEntity** entity, LONG* mark)
{
    if (entity == nullptr || mark == nullptr)
        return E_POINTER;
    *entity = nullptr;
    const auto& entries = m_entities->selection().entries();
    // Checked before the cast to an unsigned index, where a negative number would become huge.
    if (!IsValidIndex(index, entries.size()))
        return E_INVALIDARG;
    const SelectedEntity& entry = entries[static_cast<std::size_t>(index)];
    *mark = entry.mark;
    return m_entities->GetEntity(entry, entity);
}

STDMETHODIMP VoSelectionServices::SetSelectionStyle(LONG style, LONG colour)
{
    if ((style != voSelectionOutlined && style != voSelectionFilled) ||
        (colour != voSelectionColourStandard && colour != voSelectionColourAddin))
        return E_INVALIDARG;
    // The style is checked and recorded only; the selection does not change.
    if (m_entities->display().keepsCalls())
        m_entities->display().record(L"SetSelectionStyle " + std::to_wstring(style) + L" " +
                                     std::to_wstring(colour));
    return S_OK;
}

HRESULT SelectEntity(PartEntities& entities, SelectedEntity entity, VARIANT_BOOL append,
                     IVoSelectionData* data, VARIANT_BOOL* selected)
{
    if (selected == nullptr)
        return E_POINTER;
    *selected = VARIANT_FALSE;
    // The data object is optional; without it the entity keeps the mark it came with.
    if (data != nullptr)
    {
        CComQIPtr<IVoSelectionMark> mark(data);
        // Only an object that answers the host's own IVoSelectionMark can be read, so another
        // implementation of IVoSelectionData is refused.
        if (!mark)
            return E_INVALIDARG;
        entity.mark = mark->GetMark();
    }
    // The attempt is recorded after it is made, so that the text can end in " refused".
    const bool taken = entities.selection().select(entity, append != VARIANT_FALSE);
    if (entities.display().keepsCalls())
        entities.display().record(L"Select " + EntityText(entity.kind, entities.entityId(entity)) +
                                  L" append " + std::to_wstring(append != VARIANT_FALSE ? 1 : 0) +
                                  L" mark " + std::to_wstring(entity.mark) +
                                  (taken ? L"" : L" refused"));
    // A refusal is not an error: S_FALSE passes SUCCEEDED, so callers have to look at *selected.
    if (!taken)
        return S_FALSE;
    *selected = VARIANT_TRUE;
    return S_OK;
}
} // namespace vortell
