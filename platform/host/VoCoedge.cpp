/*
 * Leads from a coedge to its edge, loop, face and partner by following the indexes in the body's
 * record, with the shared entities making each object.
 */
#include "VoCoedge.h"

namespace vortell
{
STDMETHODIMP VoCoedge::GetEdge(IEdge** edge)
{
    return m_entities->GetEdge(m_body, coedge().edge, edge);
}

STDMETHODIMP VoCoedge::GetLoop(ILoop** loop)
{
    return m_entities->GetLoop(m_body, coedge().loop, loop);
}

STDMETHODIMP VoCoedge::GetFace(IFace** face)
{
    // A coedge records its loop but not its face, so the face is reached through the loop.
    const Loop& loop = body().loops[static_cast<std::size_t>(coedge().loop)];
    return m_entities->GetFace(m_body, loop.face, face);
}

STDMETHODIMP VoCoedge::IsReversed(VARIANT_BOOL* reversed)
{
    if (reversed == nullptr)
        return E_POINTER;
    *reversed = coedge().reversed ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP VoCoedge::GetOtherCoedge(ICoedge** other)
{
    if (other == nullptr)
        return E_POINTER;
    *other = nullptr;
    const Edge& edge = body().edges[static_cast<std::size_t>(coedge().edge)];
    // For coedge 4 of an edge used by 4 and 9 this gives 9. If 4 is the only use, the result is
    // null with S_FALSE; with more than two uses, the first other one is taken.
    for (int use : edge.coedges)
        if (use != m_index)
            return m_entities->GetCoedge(m_body, use, other);
    return S_FALSE;
}
} // namespace vortell
