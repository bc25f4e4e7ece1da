// How an open part is shown: zoom to the selection, the part's appearance, the display
// settings and model states it hands out, and the record of those calls.
#include "VoDisplaySettings.h"
#include "VoModelState.h"
#include "VoPartDocument.h"

#include <algorithm>

namespace vortell
{
STDMETHODIMP VoPartDocument::ZoomToSelection()
{
    PartDisplay& display = m_entities->display();
    // Recorded before the selection is looked at, so calls with nothing selected are logged too.
    // Those return S_FALSE, keep the previous fitted ids and draw nothing.
    display.record(L"ZoomToSelection");
    const auto& selected = m_entities->selection().entries();
    if (selected.empty())
        return S_FALSE;
    m_fittedTo.clear();
    for (const SelectedEntity& entity : selected)
        m_fittedTo.push_back(m_entities->entityId(entity));
    // Comes last, since sinks hear of the drawing here: they find the new ids in FittedEntities,
    // and the reference to the selection is no longer used if they change it.
    DrawViews();
    return S_OK;
}

STDMETHODIMP VoPartDocument::KeepViewsForSelection()
{
    m_entities->display().record(L"KeepViewsForSelection");
    return S_OK;
}

STDMETHODIMP VoPartDocument::UpdateGraphics()
{
    m_entities->display().record(L"UpdateGraphics");
    return S_OK;
}

STDMETHODIMP VoPartDocument::GetDisplaySettings(IVoDisplaySettings** settings)
{
    if (settings == nullptr)
        return E_POINTER;
    *settings = nullptr;
    CComObject<VoDisplaySettings>* created = nullptr;
    if (const HRESULT hr = CComObject<VoDisplaySettings>::CreateInstance(&created); FAILED(hr))
        return hr;
    // Each call makes a new settings object, but they share the part's entities.
    created->Attach(m_entities);
    return created->QueryInterface(__uuidof(IVoDisplaySettings),
                                   reinterpret_cast<void**>(settings));
}

STDMETHODIMP VoPartDocument::GetModelStates(IVoModelStates** states)
{
    if (states == nullptr)
        return E_POINTER;
    *states = nullptr;
    if (!m_modelStates)
    {
        CComObject<VoModelStates>* created = nullptr;
        if (const HRESULT hr = CComObject<VoModelStates>::CreateInstance(&created); FAILED(hr))
            return hr;
        // Kept for later calls, because this object remembers the active state it handed out; a
        // new one each time would lose that.
        m_modelStates = created;
        created->Attach(m_entities);
    }
    return m_modelStates->QueryInterface(__uuidof(IVoModelStates),
                                         reinterpret_cast<void**>(states));
}

STDMETHODIMP VoPartDocument::GetAppearance(double values[9])
{
    if (values == nullptr)
        return E_POINTER;
    PartDisplay& display = m_entities->display();
    // The log name differs from the method's name, so search the log for this text.
    display.record(L"GetPartAppearance");
    std::ranges::copy(display.partAppearance(), values);
    return S_OK;
}

std::vector<std::wstring> VoPartDocument::CallLog() const
{
    return m_entities->display().calls();
}

std::vector<std::uint8_t> VoPartDocument::ViewPixels(IVoModelView* view)
{
    const auto open = FindView(view);
    // With pixel keeping off the result is empty even if the view was drawn into earlier.
    if (open == m_views.end() || !m_keepViewPixels)
        return {};
    return (*open)->Graphics().Pixels();
}

void VoPartDocument::ClearCallLog()
{
    m_entities->display().clearCalls();
}

void VoPartDocument::KeepCallLog(bool keep)
{
    m_entities->display().keepCalls(keep);
}

void VoPartDocument::ActivateModelState(const std::wstring& name)
{
    // Objects already handed out keep their old name; the next GetActiveState notices the
    // difference and makes a new one.
    m_entities->display().setModelState(name);
}
} // namespace vortell
