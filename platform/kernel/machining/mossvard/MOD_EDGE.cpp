/*
 * Holds a reference to a host edge and hands it out as a curve or as its first coedge.
 */
#include "MOD_EDGE.h"

#include "HostReference.h"

#include <atlbase.h>

MOD_EDGE::MOD_EDGE() = default;

MOD_EDGE::MOD_EDGE(IEdge* edge)
{
    HoldReference(m_edge, edge);
}

MOD_EDGE::MOD_EDGE(IUnknown* entity) : m_edge(QueryEntity<IEdge>(entity)) {}

MOD_EDGE::MOD_EDGE(const MOD_EDGE& other) : MOD_EDGE(other.m_edge) {}

MOD_EDGE& MOD_EDGE::operator=(const MOD_EDGE& other)
{
    HoldReference(m_edge, other.m_edge);
    return *this;
}

MOD_EDGE::~MOD_EDGE()
{
    DropReference(m_edge);
}

MOD_COEDGE MOD_EDGE::coedge() const
{
    LONG count = 0;
    CComPtr<ICoedge> coedge;
    // A null edge, or one without coedges, gives a MOD_COEDGE built on a null pointer.
    if (m_edge != nullptr && SUCCEEDED(m_edge->GetCoedgeCount(&count)) && count > 0)
        m_edge->GetCoedge(0, &coedge);
    return MOD_COEDGE(coedge);
}

MOD_CURVE MOD_EDGE::curve() const
{
    return MOD_CURVE(m_edge);
}
