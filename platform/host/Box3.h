// An axis-aligned box in model space, and where a ray enters and leaves it.
#pragma once

#include "Vec3.h"

#include <algorithm>
#include <limits>

namespace vortell
{
struct Box3
{
    // Empty until something is added.
    Vec3 low{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::infinity()};
    Vec3 high{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
              -std::numeric_limits<double>::infinity()};

    static Box3 Around(const Vec3& centre, const Vec3& halfExtent)
    {
        return {centre - halfExtent, centre + halfExtent};
    }

    bool isEmpty() const { return low.x > high.x; }
    Vec3 centre() const { return (low + high) * 0.5; }
    double diagonal() const { return isEmpty() ? 0.0 : (high - low).length(); }

    void add(const Vec3& p)
    {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }

    void add(const Box3& other)
    {
        if (other.isEmpty())
            return;
        add(other.low);
        add(other.high);
    }

    // The ray's parameters where it is inside the box grown by `margin` on every side,
    // clipped to [from, to]; false when it misses. Directions may have zero components.
    bool clipRay(const Vec3& base, const Vec3& direction, double margin, double& from,
                 double& to) const
    {
        if (isEmpty())
            return false;
        for (int axis = 0; axis < 3; ++axis)
        {
            const double lo = low[axis] - margin;
            const double hi = high[axis] + margin;
            const double b = base[axis];
            const double d = direction[axis];
            if (d == 0.0)
            {
                if (b < lo || b > hi)
                    return false;
                continue;
            }
            double t0 = (lo - b) / d;
            double t1 = (hi - b) / d;
            if (t0 > t1)
                std::swap(t0, t1);
            from = std::max(from, t0);
            to = std::min(to, t1);
            if (from > to)
                return false;
        }
        return true;
    }
};
} // namespace vortell
