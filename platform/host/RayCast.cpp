/*
 * Casts each ray at every body and gathers the hits, grouped by ray and ordered along it. CastRays
 * checks all its input and fetches the bodies' trees before the first cast, so a failed call
 * returns no hits. Per ray, the hits of all bodies go into one list, which is sorted and, in
 * nearest mode, cut to one.
 */
#include "RayCast.h"

#include "BodyRayTree.h"
#include "VoBody.h"

#include <atlbase.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vortell
{
namespace
{
struct Ray
{
    Vec3 base;
    Vec3 direction;
};

// The ray of index i, its direction made a unit vector; none when it cannot be cast.
std::optional<Ray> ReadRay(const double* basePoints, const double* directions, LONG i)
{
    const double* b = basePoints + 3 * i;
    const double* d = directions + 3 * i;
    const Vec3 direction{d[0], d[1], d[2]};
    const double length = direction.length();
    // One sum tests three coordinates, as an infinity or NaN in any of them makes it non-finite. A
    // zero length has no direction to scale.
    if (!std::isfinite(b[0] + b[1] + b[2]) || !std::isfinite(length) || length == 0.0)
        return std::nullopt;
    // With a unit direction a hit's parameter is a distance: (0, 0, 2) becomes (0, 0, 1), so
    // parameter 5 lies 5 units from the base.
    return Ray{{b[0], b[1], b[2]}, direction * (1.0 / length)};
}

HRESULT ReadTrees(IBody* const* bodies, LONG bodyCount, const BodyRayTree** trees)
{
    for (LONG i = 0; i < bodyCount; ++i)
    {
        CComQIPtr<IVoBodyData> data(bodies[i]);
        if (!data)
            return E_INVALIDARG;
        // The tree is used after this interface pointer is released, so it has to live on with the
        // body.
        const BodyRayTree* tree = data->GetRayTree();
        if (!tree->isCastable())
            return VO_E_NORAYGEOMETRY;
        trees[i] = tree;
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
    // The negated comparisons also refuse NaN, which "< 0.0" would let through.
    if (bodyCount < 1 || rayCount < 1 || (hitMode != voRayNearestHit && hitMode != voRayAllHits) ||
        !(hitRadius >= 0.0) || !(minDistance >= 0.0))
        return E_INVALIDARG;
    // Checking every ray first means a bad last ray leaves no partial result, and the casting loop
    // can dereference ReadRay's result.
    for (LONG ray = 0; ray < rayCount; ++ray)
        if (!ReadRay(basePoints, directions, ray))
            return E_INVALIDARG;
    // A query mostly casts at one body: a few trees are kept without allocating.
    constexpr LONG kFewBodies = 4;
    const BodyRayTree* few[kFewBodies];
    std::vector<const BodyRayTree*> many;
    if (bodyCount > kFewBodies)
        many.resize(static_cast<std::size_t>(bodyCount));
    const BodyRayTree** trees = bodyCount > kFewBodies ? many.data() : few;
    if (const HRESULT hr = ReadTrees(bodies, bodyCount, trees); FAILED(hr))
        return hr;

    const bool nearestOnly = hitMode == voRayNearestHit;
    std::vector<std::pair<double, RayHit>> found;
    for (LONG ray = 0; ray < rayCount; ++ray)
    {
        const Ray r = *ReadRay(basePoints, directions, ray);
        found.clear();
        for (LONG body = 0; body < bodyCount; ++body)
        {
            for (const FaceHit& hit :
                 trees[body]->Cast(r.base, r.direction, minDistance, hitRadius, nearestOnly))
                found.push_back(
                    {hit.param, {ray, body, hit.face, r.base + r.direction * hit.param}});
        }
        // Even in nearest mode several bodies may each add a hit, so the nearest is known only
        // after sorting. The sort is stable: at equal distance the body earlier in the input comes
        // first.
        std::ranges::stable_sort(found, {}, &std::pair<double, RayHit>::first);
        if (nearestOnly && found.size() > 1)
            found.resize(1);
        // A ray that meets nothing adds no entry, so hits are matched to rays by their stored ray
        // index, not by position.
        for (const auto& [param, hit] : found)
            hits.push_back(hit);
    }
    return S_OK;
}
} // namespace vortell
