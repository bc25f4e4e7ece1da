#include "VoModeler.h"

#include "PartEntities.h"
#include "PartModel.h"
#include "SweptBody.h"
#include "VoCurve.h"

#include <memory>
#include <vector>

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

// The swept body is the one body of a part of its own, which lives as long as the body or
// any of its entities is held.
STDMETHODIMP VoModeler::CreateSweptBody(LONG loopCount, const LONG* loopSizes, const double* curves,
                                        const double path[3], double draftAngle, IBody** body)
{
    if (body == nullptr)
        return E_POINTER;
    *body = nullptr;
    if (loopCount < 1)
        return E_INVALIDARG;
    if (loopSizes == nullptr || curves == nullptr || path == nullptr)
        return E_POINTER;
    const auto point = [](const double* values) { return Vec3{values[0], values[1], values[2]}; };
    std::vector<std::vector<ProfileCurve>> loops(static_cast<std::size_t>(loopCount));
    const double* values = curves;
    for (std::vector<ProfileCurve>& loop : loops)
    {
        const LONG size = loopSizes[&loop - loops.data()];
        if (size < 1)
            return E_INVALIDARG;
        for (LONG i = 0; i < size; ++i, values += kSweptCurveValues)
        {
            const double code = values[0];
            const LONG kind = code == static_cast<double>(voCurveLine)     ? voCurveLine
                              : code == static_cast<double>(voCurveCircle) ? voCurveCircle
                                                                           : 0;
            loop.push_back({kind, point(values + 1), point(values + 4), point(values + 7),
                            point(values + 10)});
        }
    }
    std::optional<Body> swept = SweepProfile(loops, point(path), draftAngle);
    if (!swept)
        return VO_E_BADGEOMETRY;
    PartModel model;
    model.bodies.push_back(std::move(*swept));
    return std::make_shared<PartEntities>(std::move(model))->GetBody(0, body);
}
} // namespace vortell
