// The curve of a host edge, bounded as the edge bounds it, or a free curve of the host's
// modeller.
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MILTypes.h"
#include "MossvardApi.h"

#include <VoPublished.h>

#include <memory>

struct EdgeGeometry;

// The edge's geometry is read from the host once, on the first query, and copies made
// after that share it: a part's geometry does not change while it is open.
class MOSSVARD_API MOD_CURVE
{
public:
    // A null curve.
    MOD_CURVE();
    explicit MOD_CURVE(IEdge* edge);
    // A free curve, which no edge carries.
    explicit MOD_CURVE(ICurve* curve);
    // The curve of the host entity when it is an edge; a null curve otherwise.
    explicit MOD_CURVE(IUnknown* entity);
    MOD_CURVE(const MOD_CURVE& other);
    MOD_CURVE& operator=(const MOD_CURVE& other);
    ~MOD_CURVE();

    bool isNULL() const { return m_edge == nullptr && m_curve == nullptr; }
    // The host entity that carries the curve (its edge), without a new reference; null for
    // a free curve.
    IEdge* entity() const { return m_edge; }

    // MIL_CURVE_NONE for a null curve.
    MILCurveType type() const;
    // The points at the start and the end of the interval; the same point for a
    // closed circle. False for a null curve.
    bool get_end_points(FRPosition& start, FRPosition& end) const;
    // False unless the curve is a circle.
    bool getCircleParams(FRPosition& centre, FRUnitVector& normal, double& radius) const;

private:
    friend class MOD_COEDGE;

    // Null when the host cannot give the curve.
    const EdgeGeometry* geometry() const;

    IEdge* m_edge = nullptr;
    ICurve* m_curve = nullptr;
    mutable bool m_read = false;
    mutable std::shared_ptr<const EdgeGeometry> m_geometry;
};
