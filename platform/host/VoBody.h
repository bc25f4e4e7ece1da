// A solid body of an open part.
#pragma once

#include "PartEntity.h"

namespace vortell
{
class BodyRayTree;

// How the host's own code reaches the data behind an IBody it handed out.
interface IVoBodyData : public IUnknown
{
    STDMETHOD_(const Body*, GetData)() PURE;
    // Made on first use and kept with the body's part.
    STDMETHOD_(const BodyRayTree*, GetRayTree)() PURE;
    // The body's position in its part file.
    STDMETHOD_(int, GetIndex)() PURE;
};
} // namespace vortell

QEL_DECLARE_UUID(vortell::IVoBodyData, "{2BC7EA3A-ED92-4D42-9307-363B621CAFFB}");

namespace vortell
{
class VoBody : public PartEntity<VoBody>, public IBody, public IVoBodyData
{
public:
    BEGIN_COM_MAP(VoBody)
    COM_INTERFACE_ENTRY(IBody)
    COM_INTERFACE_ENTRY(IVoBodyData)
    END_COM_MAP()

    STDMETHOD(GetId)(LONG* id) override;
    STDMETHOD(GetFaceCount)(LONG* count) override;
    STDMETHOD(GetFace)(LONG index, IFace** face) override;
    STDMETHOD(GetEdgeCount)(LONG* count) override;
    STDMETHOD(GetEdge)(LONG index, IEdge** edge) override;

    STDMETHOD_(const Body*, GetData)() override;
    STDMETHOD_(const BodyRayTree*, GetRayTree)() override;
    STDMETHOD_(int, GetIndex)() override;
};
} // namespace vortell
