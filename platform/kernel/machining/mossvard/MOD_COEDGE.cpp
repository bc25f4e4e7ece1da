#include "MOD_COEDGE.h"

#include "EdgeGeometry.h"
#include "HostReference.h"

#include <atlbase.h>

namespace
{
CComPtr<IEdge> EdgeOf(ICoedge* coedge)
{
    CComPtr<IEdge> edge;
    if (coedge != nullptr)
        coedge->GetEdge(&edge);
    return edge;
}

MOD_FACE FaceOf(ICoedge* coedge)
{
    CComPtr<IFace> face;
    if (coedge != nullptr)
        coedge->GetFace(&face);
    return MOD_FACE(face);
}
} // namespace

MOD_COEDGE::MOD_COEDGE() = default;

MOD_COEDGE::MOD_COEDGE(ICoedge* coedge)
{
    HoldReference(m_coedge, coedge);
}

MOD_COEDGE::MOD_COEDGE(const MOD_COEDGE& other) : m_curve(other.m_curve)
{
    HoldReference(m_coedge, other.m_coedge);
}

MOD_COEDGE& MOD_COEDGE::operator=(const MOD_COEDGE& other)
{
    HoldReference(m_coedge, other.m_coedge);
    m_curve = other.m_curve;
    return *this;
}

MOD_COEDGE::~MOD_COEDGE()
{
    DropReference(m_coedge);
}

const MOD_CURVE& MOD_COEDGE::edgeCurve() const
{
    if (m_curve.isNULL() && m_coedge != nullptr)
        m_curve = MOD_CURVE(EdgeOf(m_coedge).p);
    return m_curve;
}

MILCurveType MOD_COEDGE::analytic_curve_type(FRPosition& centre) const
{
    const EdgeGeometry* geometry = edgeCurve().geometry();
    if (geometry == nullptr)
        return MIL_CURVE_NONE;
    if (geometry->type == MIL_CURVE_CIRCLE)
        centre = geometry->centre;
    return geometry->type;
}

bool MOD_COEDGE::start_end_params_pos(double& t0, double& t1, FRPosition& start,
                                      FRPosition& end) const
{
    const EdgeGeometry* geometry = edgeCurve().geometry();
    if (geometry == nullptr)
        return false;
    t0 = geometry->t0;
    t1 = geometry->t1;
    start = geometry->start;
    end = geometry->end;
    return true;
}

FRPosition MOD_COEDGE::param_pos(double t) const
{
    const EdgeGeometry* geometry = edgeCurve().geometry();
    return geometry ? geometry->pointAt(t) : FRPosition();
}

MOD_CURVE MOD_COEDGE::curve() const
{
    return edgeCurve();
}

MOD_FACE MOD_COEDGE::face() const
{
    return FaceOf(m_coedge);
}

MOD_FACE MOD_COEDGE::partner_face() const
{
    CComPtr<ICoedge> partner;
    if (m_coedge == nullptr || m_coedge->GetOtherCoedge(&partner) != S_OK)
        return MOD_FACE();
    return FaceOf(partner);
}
