/*
 * Leads from a surface-finish annotation to its symbol and on to the leader, handing the same
 * annotation index down each step. Only the leader acts: it checks the colour and records the
 * emphasis in the part's display.
 */
#include "VoSurfaceFinish.h"

#include "PartDisplay.h"

#include <string>

namespace vortell
{
STDMETHODIMP VoSurfaceFinish::GetSymbol(IVoFinishSymbol** symbol)
{
    return CreateMarkupObject<VoFinishSymbol>(symbol, m_entities, m_index);
}

STDMETHODIMP VoFinishSymbol::GetLeader(IVoFinishLeader** leader)
{
    return CreateMarkupObject<VoFinishLeader>(leader, m_entities, m_index);
}

STDMETHODIMP VoFinishLeader::SetEmphasis(SHORT emphasised, LONG colour)
{
    if (colour != voSelectionColourStandard && colour != voSelectionColourAddin)
        return E_INVALIDARG;
    const LONG id = markup().annotations[static_cast<std::size_t>(m_index)].id;
    // Any nonzero emphasis is recorded as 1.
    m_entities->display().record(L"SetEmphasis " + EntityText(voEntityAnnotation, id) + L" " +
                                 std::to_wstring(emphasised != 0 ? 1 : 0) + L" " +
                                 std::to_wstring(colour));
    return S_OK;
}
} // namespace vortell
