#include "PartModel.h"

namespace vortell
{
Vec3 Curve::pointAt(double param) const
{
    if (kind == voCurveLine)
        return start + (end - start).normalised() * param;
    const Vec3 yAxis = normal.cross(xAxis);
    return centre + (xAxis * std::cos(param) + yAxis * std::sin(param)) * radius;
}
} // namespace vortell
