// The curve of a host edge read into kernel types, with the measures the modeller takes on
// it.
#pragma once

#include "FRPosition.h"
#include "FRUnitVector.h"
#include "MILTypes.h"

#include <VoPublished.h>

#include <vector>

inline namespace FR_KERNEL_FAMILY
{
struct EdgeCurve
{
    MILCurveType type = MIL_CURVE_NONE;
    FRPosition start, end;
    double t0 = 0.0, t1 = 0.0;
    // Circles: the parameter is the angle about `normal` from `xAxis` (towards the start).
    FRPosition centre;
    FRUnitVector normal, xAxis, yAxis;
    double radius = 0.0;

    FRPosition pointAt(double t) const;
    // The direction the curve runs in at t.
    FRUnitVector tangentAt(double t) const;
    // The end points and, along an arc, points at most a segmentsPerTurn-th of a turn apart.
    void sample(int segmentsPerTurn, std::vector<FRPosition>& points) const;
    // The closest point of the curve and its parameter.
    FRPosition closestPoint(const FRPosition& position, double& param) const;
};

// False when the edge is null or the host cannot give its curve.
bool ReadEdgeCurve(IEdge* edge, EdgeCurve& curve);
} // namespace FR_KERNEL_FAMILY
