#include "VoModelState.h"

#include "BstrCopy.h"

namespace vortell
{
STDMETHODIMP VoModelStates::GetActiveState(IVoModelState** state)
{
    if (state == nullptr)
        return E_POINTER;
    *state = nullptr;
    CComObject<VoModelState>* created = nullptr;
    if (const HRESULT hr = CComObject<VoModelState>::CreateInstance(&created); FAILED(hr))
        return hr;
    created->Attach(m_entities, m_entities->display().modelState());
    return created->QueryInterface(__uuidof(IVoModelState), reinterpret_cast<void**>(state));
}

STDMETHODIMP VoModelState::GetName(BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    m_entities->display().record(L"GetModelStateName");
    return CopyToBstr(m_name, name);
}
} // namespace vortell
