/*
 * Hands out the active model state as a COM object and keeps the last one, so that repeated
 * requests get the same object until the display names another state.
 */
#include "VoModelState.h"

#include "BstrCopy.h"

namespace vortell
{
STDMETHODIMP VoModelStates::GetActiveState(IVoModelState** state)
{
    if (state == nullptr)
        return E_POINTER;
    *state = nullptr;
    const std::wstring& active = m_entities->display().modelState();
    if (!m_handedOut || m_handedOut->Name() != active)
    {
        CComObject<VoModelState>* created = nullptr;
        if (const HRESULT hr = CComObject<VoModelState>::CreateInstance(&created); FAILED(hr))
            return hr;
        // CreateInstance returns the object with a count of zero; this assignment takes the first
        // reference.
        m_handedOut = created;
        created->Attach(m_entities, active);
    }
    return m_handedOut->QueryInterface(__uuidof(IVoModelState), reinterpret_cast<void**>(state));
}

STDMETHODIMP VoModelState::GetName(BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    if (PartDisplay& display = m_entities->display(); display.keepsCalls())
        display.record(L"GetModelStateName");
    return CopyToBstr(m_name, name);
}
} // namespace vortell
