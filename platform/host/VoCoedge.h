// The use of an edge by a loop of an open part.
#pragma once

#include "PartEntity.h"

namespace vortell
{
class VoCoedge : public PartEntity<VoCoedge>, public ICoedge
{
public:
    BEGIN_COM_MAP(VoCoedge)
    COM_INTERFACE_ENTRY(ICoedge)
    END_COM_MAP()

    STDMETHOD(GetEdge)(IEdge** edge) override;
    STDMETHOD(GetLoop)(ILoop** loop) override;
    STDMETHOD(GetFace)(IFace** face) override;
    STDMETHOD(IsReversed)(VARIANT_BOOL* reversed) override;
    STDMETHOD(GetOtherCoedge)(ICoedge** other) override;

private:
    const Coedge& coedge() const { return body().coedges[static_cast<std::size_t>(m_index)]; }
};
} // namespace vortell
