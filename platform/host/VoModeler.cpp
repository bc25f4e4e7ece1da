#include "VoModeler.h"

#include "PartModel.h"
#include "VoCurve.h"

namespace vortell
{
STDMETHODIMP VoModeler::GetLengthTolerance(double* tolerance)
{
    if (tolerance == nullptr)
        return E_POINTER;
    *tolerance = kLengthTolerance;
    return S_OK;
}

// The circle through the three points: its centre is that of the triangle's circumcircle,
// and its normal makes the arc run from start through `through` to end.
STDMETHODIMP VoModeler::CreateArc(const double start[3], const double through[3],
                                  const double end[3], ICurve** arc)
{
    if (start == nullptr || through == nullptr || end == nullptr || arc == nullptr)
        return E_POINTER;
    *arc = nullptr;
    const Vec3 s{start[0], start[1], start[2]};
    const Vec3 m{through[0], through[1], through[2]};
    const Vec3 e{end[0], end[1], end[2]};
    const Vec3 u = m - s;
    const Vec3 v = e - s;
    const Vec3 w = u.cross(v);
    // Coinciding points, or a middle point within the length tolerance of the chord's line.
    if (u.length() <= kLengthTolerance || v.length() <= kLengthTolerance ||
        (e - m).length() <= kLengthTolerance || w.length() / v.length() <= kLengthTolerance)
        return VO_E_BADGEOMETRY;
    Curve curve;
    curve.kind = voCurveCircle;
    curve.centre = s + (v * u.dot(u) - u * v.dot(v)).cross(w) * (1.0 / (2.0 * w.dot(w)));
    curve.normal = w.normalised();
    curve.radius = (s - curve.centre).length();
    curve.setArcEnds(s, e);

    CComObject<VoCurve>* created = nullptr;
    if (const HRESULT hr = CComObject<VoCurve>::CreateInstance(&created); FAILED(hr))
        return hr;
    created->Initialise(curve);
    *arc = created;
    created->AddRef();
    return S_OK;
}
} // namespace vortell
