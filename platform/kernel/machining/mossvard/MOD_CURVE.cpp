#include "MOD_CURVE.h"

#include "EdgeGeometry.h"
#include "HostReference.h"

MOD_CURVE::MOD_CURVE() = default;

MOD_CURVE::MOD_CURVE(IEdge* edge)
{
    HoldReference(m_edge, edge);
}

MOD_CURVE::MOD_CURVE(IUnknown* entity) : m_edge(QueryEntity<IEdge>(entity)) {}

MOD_CURVE::MOD_CURVE(const MOD_CURVE& other) : MOD_CURVE(other.m_edge) {}

MOD_CURVE& MOD_CURVE::operator=(const MOD_CURVE& other)
{
    HoldReference(m_edge, other.m_edge);
    return *this;
}

MOD_CURVE::~MOD_CURVE()
{
    DropReference(m_edge);
}

MILCurveType MOD_CURVE::type() const
{
    EdgeGeometry geometry;
    ReadEdgeGeometry(m_edge, geometry);
    return geometry.type;
}

bool MOD_CURVE::get_end_points(FRPosition& start, FRPosition& end) const
{
    EdgeGeometry geometry;
    if (!ReadEdgeGeometry(m_edge, geometry))
        return false;
    start = geometry.start;
    end = geometry.end;
    return true;
}

bool MOD_CURVE::getCircleParams(FRPosition& centre, FRUnitVector& normal, double& radius) const
{
    EdgeGeometry geometry;
    if (!ReadEdgeGeometry(m_edge, geometry) || geometry.type != MIL_CURVE_CIRCLE)
        return false;
    centre = geometry.centre;
    normal = geometry.normal;
    radius = geometry.radius;
    return true;
}
