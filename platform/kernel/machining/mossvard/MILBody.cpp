/*
 * Grows a body's box from points of its edges, including arc extremes along x, y and z. Edges that
 * cannot be read add nothing; with no readable edge the box stays empty.
 */
#include "MILBody.h"

#include "EdgeGeometry.h"
#include "MODENT_LIST.h"

#include <atlbase.h>

#include <vector>

MILBody::MILBody(const MOD_BODY& body) : m_body(body) {}

FRBox MILBody::GetBox() const
{
    MODENT_LIST edges;
    m_body.all_edges(edges);
    const std::vector<FRUnitVector> axes = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<FRPosition> points;
    for (int i = 0; i < edges.count(); ++i)
    {
        CComQIPtr<IEdge> edge(edges[i]);
        EdgeGeometry geometry;
        if (ReadEdgeGeometry(edge, geometry))
            AppendEdgePoints(geometry, axes, points);
    }
    FRBox box;
    for (const FRPosition& p : points)
        box |= p;
    return box;
}
