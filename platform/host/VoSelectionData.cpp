/*
 * Stores one mark, 0 until set, which SelectEntity reads through GetMark.
 */
#include "VoSelectionData.h"

namespace vortell
{
STDMETHODIMP VoSelectionData::SetMark(LONG mark)
{
    m_mark = mark;
    return S_OK;
}

STDMETHODIMP_(LONG) VoSelectionData::GetMark()
{
    return m_mark;
}
} // namespace vortell
