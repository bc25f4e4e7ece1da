// A boundary loop of a face of an open part.
#pragma once

#include "PartEntity.h"

namespace vortell
{
class VoLoop : public PartEntity<VoLoop>, public ILoop
{
public:
    BEGIN_COM_MAP(VoLoop)
    COM_INTERFACE_ENTRY(ILoop)
    END_COM_MAP()

    STDMETHOD(GetLoopKind)(LONG* kind) override;
    STDMETHOD(GetFace)(IFace** face) override;
    STDMETHOD(GetCoedgeCount)(LONG* count) override;
    STDMETHOD(GetCoedge)(LONG index, ICoedge** coedge) override;

private:
    const Loop& loop() const { return body().loops[static_cast<std::size_t>(m_index)]; }
};
} // namespace vortell
