/*
 * Answers for one boundary loop of a face, reading its kind, face and coedges from the body's data
 * by index and having the part's entities hand out the neighbours.
 */
#include "VoLoop.h"

namespace vortell
{
STDMETHODIMP VoLoop::GetLoopKind(LONG* kind)
{
    if (kind == nullptr)
        return E_POINTER;
    *kind = loop().kind();
    return S_OK;
}

STDMETHODIMP VoLoop::GetFace(IFace** face)
{
    return m_entities->GetFace(m_body, loop().face, face);
}

STDMETHODIMP VoLoop::GetCoedgeCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(body().loopCoedges(m_index).size());
    return S_OK;
}

STDMETHODIMP VoLoop::GetCoedge(LONG index, ICoedge** coedge)
{
    if (coedge == nullptr)
        return E_POINTER;
    *coedge = nullptr;
    // The range holds coedge indices of the body; the caller's position is only a place within it.
    const IndexRange coedges = body().loopCoedges(m_index);
    if (!IsValidIndex(index, coedges.size()))
        return E_INVALIDARG;
    return m_entities->GetCoedge(m_body, coedges[static_cast<std::size_t>(index)], coedge);
}
} // namespace vortell
