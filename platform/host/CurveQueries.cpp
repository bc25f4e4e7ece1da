/*
 * Copies a curve's fields into the caller's out arguments. Each call checks its pointers before it
 * writes, so a failed call leaves the outputs as they were.
 */
#include "CurveQueries.h"

namespace vortell
{
HRESULT CurveKind(const Curve& curve, LONG* kind)
{
    if (kind == nullptr)
        return E_POINTER;
    *kind = curve.kind;
    return S_OK;
}

HRESULT CurveEndPoints(const Curve& curve, double start[3], double end[3])
{
    if (start == nullptr || end == nullptr)
        return E_POINTER;
    curve.start.copyTo(start);
    curve.end.copyTo(end);
    return S_OK;
}

HRESULT CurveParamRange(const Curve& curve, double* start, double* end)
{
    if (start == nullptr || end == nullptr)
        return E_POINTER;
    *start = 0.0;
    *end = curve.endParam;
    return S_OK;
}

HRESULT CurveCircle(const Curve& curve, double centre[3], double normal[3], double* radius)
{
    if (centre == nullptr || normal == nullptr || radius == nullptr)
        return E_POINTER;
    // Comes after the null check, so a line with a null argument gives E_POINTER rather than
    // VO_E_WRONGKIND.
    if (curve.kind != voCurveCircle)
        return VO_E_WRONGKIND;
    curve.centre.copyTo(centre);
    curve.normal.copyTo(normal);
    *radius = curve.radius;
    return S_OK;
}
} // namespace vortell
