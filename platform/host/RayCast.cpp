#include "RayCast.h"

#include "BodyRayTree.h"
#include "VoBody.h"

#include <atlbase.h>

#include <algorithm>
#include <cmath>

namespace vortell
{
namespace
{
struct Ray
{
    Vec3 base;
    Vec3 direction;
};

HRESULT ReadRays(const double* basePoints, const double* directions, LONG rayCount,
                 std::vector<Ray>& rays)
{
    for (LONG i = 0; i < rayCount; ++i)
    {
        const double* b = basePoints + 3 * i;
        const double* d = directions + 3 * i;
        const Vec3 direction{d[0], d[1], d[2]};
        const double length = direction.length();
        if (!std::isfinite(b[0] + b[1] + b[2]) || !std::isfinite(length) || length == 0.0)
            return E_INVALIDARG;
        rays.push_back({{b[0], b[1], b[2]}, direction * (1.0 / length)});
    }
    return S_OK;
}

HRESULT ReadTrees(IBody* const* bodies, LONG bodyCount, std::vector<const BodyRayTree*>& trees)
{
    for (LONG i = 0; i < bodyCount; ++i)
    {
        CComQIPtr<IVoBodyData> data(bodies[i]);
        if (!data)
            return E_INVALIDARG;
        const BodyRayTree* tree = data->GetRayTree();
        if (!tree->isCastable())
            return VO_E_NORAYGEOMETRY;
        trees.push_back(tree);
    }
    return S_OK;
}
} // namespace

HRESULT CastRays(IBody* const* bodies, LONG bodyCount, const double* basePoints,
                 const double* directions, LONG rayCount, LONG hitMode, double hitRadius,
                 double minDistance, std::vector<RayHit>& hits)
{
    hits.clear();
    if (bodies == nullptr || basePoints == nullptr || directions == nullptr)
        return E_POINTER;
    if (bodyCount < 1 || rayCount < 1 || (hitMode != voRayNearestHit && hitMode != voRayAllHits) ||
        !(hitRadius >= 0.0) || !(minDistance >= 0.0))
        return E_INVALIDARG;
    std::vector<Ray> rays;
    std::vector<const BodyRayTree*> trees;
    if (const HRESULT hr = ReadRays(basePoints, directions, rayCount, rays); FAILED(hr))
        return hr;
    if (const HRESULT hr = ReadTrees(bodies, bodyCount, trees); FAILED(hr))
        return hr;

    const bool nearestOnly = hitMode == voRayNearestHit;
    for (LONG ray = 0; ray < rayCount; ++ray)
    {
        const Ray& r = rays[static_cast<std::size_t>(ray)];
        std::vector<std::pair<double, RayHit>> found;
        for (LONG body = 0; body < bodyCount; ++body)
        {
            for (const FaceHit& hit : trees[static_cast<std::size_t>(body)]->Cast(
                     r.base, r.direction, minDistance, hitRadius, nearestOnly))
                found.push_back(
                    {hit.param, {ray, body, hit.face, r.base + r.direction * hit.param}});
        }
        std::ranges::stable_sort(found, {}, &std::pair<double, RayHit>::first);
        if (nearestOnly && found.size() > 1)
            found.resize(1);
        for (const auto& [param, hit] : found)
            hits.push_back(hit);
    }
    return S_OK;
}
} // namespace vortell
