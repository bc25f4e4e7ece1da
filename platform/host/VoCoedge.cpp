#include "VoCoedge.h"

namespace vortell
{
STDMETHODIMP VoCoedge::GetEdge(IEdge** edge)
{
    return entities_->GetEdge(body_, coedge().edge, edge);
}

STDMETHODIMP VoCoedge::GetLoop(ILoop** loop)
{
    return entities_->GetLoop(body_, coedge().loop, loop);
}

STDMETHODIMP VoCoedge::GetFace(IFace** face)
{
    const Loop& loop = body().loops[static_cast<std::size_t>(coedge().loop)];
    return entities_->GetFace(body_, loop.face, face);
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
    for (int use : edge.coedges)
        if (use != index_)
            return entities_->GetCoedge(body_, use, other);
    return S_FALSE;
}
} // namespace vortell
