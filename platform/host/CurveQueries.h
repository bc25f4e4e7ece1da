// The answers to the curve calls that edges and free curves share.
#pragma once

#include "PartModel.h"

namespace vortell
{
HRESULT CurveKind(const Curve& curve, LONG* kind);
HRESULT CurveEndPoints(const Curve& curve, double start[3], double end[3]);
HRESULT CurveParamRange(const Curve& curve, double* start, double* end);
// VO_E_WRONGKIND for a line.
HRESULT CurveCircle(const Curve& curve, double centre[3], double normal[3], double* radius);
} // namespace vortell
