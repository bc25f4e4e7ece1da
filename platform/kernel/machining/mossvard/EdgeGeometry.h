// The geometry of a host edge read once into kernel types, and the boundary points of
// faces and bodies that the extents and boxes are measured over.
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MILTypes.h"

#include <VoPublished.h>

#include <vector>

struct EdgeGeometry
{
    MILCurveType type = MIL_CURVE_NONE;
    FRPosition start, end;
    double t0 = 0.0, t1 = 0.0;
    // Circles only: the parameter runs about `normal` from `xAxis` (towards the start).
    FRPosition centre;
    FRUnitVector normal, xAxis, yAxis;
    double radius = 0.0;

    FRPosition pointAt(double t) const;
};

// False when the edge is null or the host cannot give its curve.
bool ReadEdgeGeometry(IEdge* edge, EdgeGeometry& geometry);
// The same for a free curve of the modeller.
bool ReadEdgeGeometry(ICurve* curve, EdgeGeometry& geometry);

// Points that bound the edge along each of `directions`: its end points, the arc's
// extremes along each direction, and points every eighth of a turn along an arc.
void AppendEdgePoints(const EdgeGeometry& geometry, const std::vector<FRUnitVector>& directions,
                      std::vector<FRPosition>& points);

// The same for every edge of the face's loops.
void AppendFaceBoundaryPoints(IFace* face, const std::vector<FRUnitVector>& directions,
                              std::vector<FRPosition>& points);
