// Rays cast at host bodies: what IModelDoc::CastRays computes.
#pragma once

#include "Vec3.h"

#include <VoPublished.h>

#include <vector>

namespace vortell
{
struct RayHit
{
    LONG ray = 0;
    LONG body = 0;
    LONG face = 0;
    Vec3 point;
};

// The arguments and results as IModelDoc::CastRays describes them; on failure `hits` is empty.
HRESULT CastRays(IBody* const* bodies, LONG bodyCount, const double* basePoints,
                 const double* directions, LONG rayCount, LONG hitMode, double hitRadius,
                 double minDistance, std::vector<RayHit>& hits);
} // namespace vortell
