/*
 * Describes a host edge or curve by geometry that is read on first request and then kept. The
 * type, end point and circle queries all go through geometry() and report failure when nothing
 * could be read. Copies share geometry that has already been read.
 */
#include "MOD_CURVE.h"

#include "EdgeGeometry.h"
#include "HostReference.h"

MOD_CURVE::MOD_CURVE() = default;

MOD_CURVE::MOD_CURVE(IEdge* edge)
{
    HoldReference(m_edge, edge);
}

MOD_CURVE::MOD_CURVE(ICurve* curve)
{
    HoldReference(m_curve, curve);
}

// QueryEntity's result is stored without HoldReference, yet the destructor drops it, so it must
// come with a reference of its own.
MOD_CURVE::MOD_CURVE(IUnknown* entity) : m_edge(QueryEntity<IEdge>(entity)) {}

MOD_CURVE::MOD_CURVE(const MOD_CURVE& other) : m_read(other.m_read), m_geometry(other.m_geometry)
{
    HoldReference(m_edge, other.m_edge);
    HoldReference(m_curve, other.m_curve);
}

MOD_CURVE& MOD_CURVE::operator=(const MOD_CURVE& other)
{
    HoldReference(m_edge, other.m_edge);
    HoldReference(m_curve, other.m_curve);
    m_read = other.m_read;
    m_geometry = other.m_geometry;
    return *this;
}

MOD_CURVE::~MOD_CURVE()
{
    DropReference(m_edge);
    DropReference(m_curve);
}

const EdgeGeometry* MOD_CURVE::geometry() const
{
    if (!m_read)
    {
        auto geometry = std::make_shared<EdgeGeometry>();
        if (m_edge ? ReadEdgeGeometry(m_edge, *geometry) : ReadEdgeGeometry(m_curve, *geometry))
            m_geometry = std::move(geometry);
        // Set after a failed read too, so the failure is remembered and the host is not asked
        // again.
        m_read = true;
    }
    return m_geometry.get();
}

MILCurveType MOD_CURVE::type() const
{
    const EdgeGeometry* g = geometry();
    return g ? g->type : MIL_CURVE_NONE;
}

bool MOD_CURVE::get_end_points(FRPosition& start, FRPosition& end) const
{
    const EdgeGeometry* g = geometry();
    if (g == nullptr)
        return false;
    start = g->start;
    end = g->end;
    return true;
}

bool MOD_CURVE::getCircleParams(FRPosition& centre, FRUnitVector& normal, double& radius) const
{
    const EdgeGeometry* g = geometry();
    if (g == nullptr || g->type != MIL_CURVE_CIRCLE)
        return false;
    centre = g->centre;
    normal = g->normal;
    radius = g->radius;
    return true;
}
