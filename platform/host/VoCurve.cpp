/*
 * Answers questions about a free curve by passing the stored curve and the caller's pointers to
 * the shared curve helpers, whose result is returned unchanged.
 */
#include "VoCurve.h"

#include "CurveQueries.h"

namespace vortell
{
STDMETHODIMP VoCurve::GetCurveKind(LONG* kind)
{
    return CurveKind(m_curve, kind);
}

STDMETHODIMP VoCurve::GetEndPoints(double start[3], double end[3])
{
    return CurveEndPoints(m_curve, start, end);
}

STDMETHODIMP VoCurve::GetParamRange(double* start, double* end)
{
    return CurveParamRange(m_curve, start, end);
}

STDMETHODIMP VoCurve::GetCircle(double centre[3], double normal[3], double* radius)
{
    return CurveCircle(m_curve, centre, normal, radius);
}
} // namespace vortell
