// An edge of an open part.
#pragma once

#include "PartEntity.h"

namespace vortell
{
// One object serves both interfaces: IEntity for identity and selection, IEdge for geometry and
// neighbours. It keeps no geometry of its own, only what it needs to find the edge again.
class VoEdge : public PartEntity<VoEdge>, public IEdge, public IEntity
{
public:
    BEGIN_COM_MAP(VoEdge)
    COM_INTERFACE_ENTRY(IEdge)
    COM_INTERFACE_ENTRY(IEntity)
    END_COM_MAP()

    // IEntity
    STDMETHOD(GetEntityKind)(LONG* kind) override;
    STDMETHOD(GetId)(LONG* id) override;
    STDMETHOD(Select)(VARIANT_BOOL append, IVoSelectionData* data, VARIANT_BOOL* selected) override;

    // IEdge
    STDMETHOD(GetBody)(IBody** body) override;
    STDMETHOD(GetCurveKind)(LONG* kind) override;
    STDMETHOD(GetEndPoints)(double start[3], double end[3]) override;
    STDMETHOD(GetParamRange)(double* start, double* end) override;
    STDMETHOD(GetPointAt)(double param, double point[3]) override;
    STDMETHOD(GetCircle)(double centre[3], double normal[3], double* radius) override;
    STDMETHOD(GetFaceCount)(LONG* count) override;
    // The index is a position in this edge's own list, from 0 to GetFaceCount less 1, not the
    // face's index in the body. GetCoedge follows the same rule with its own count.
    STDMETHOD(GetFace)(LONG index, IFace** face) override;
    STDMETHOD(GetCoedgeCount)(LONG* count) override;
    STDMETHOD(GetCoedge)(LONG index, ICoedge** coedge) override;

private:
    // The lookup is unchecked, so m_index must be a valid edge index of the body.
    const Edge& edge() const { return body().edges[static_cast<std::size_t>(m_index)]; }
};
} // namespace vortell
