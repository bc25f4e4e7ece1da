#include "PartModel.h"

#include <numbers>

namespace vortell
{
Vec3 Curve::pointAt(double param) const
{
    if (kind == voCurveLine)
        return start + (end - start).normalised() * param;
    const Vec3 yAxis = normal.cross(xAxis);
    return centre + (xAxis * std::cos(param) + yAxis * std::sin(param)) * radius;
}

void Curve::setArcEnds(const Vec3& arcStart, const Vec3& arcEnd)
{
    start = arcStart;
    end = arcEnd;
    const Vec3 toStart = start - centre;
    xAxis = (toStart - normal * toStart.dot(normal)).normalised();
    if ((end - start).length() <= kLengthTolerance)
    {
        endParam = 2 * std::numbers::pi;
        return;
    }
    const Vec3 toEnd = end - centre;
    const double angle = std::atan2(xAxis.cross(toEnd).dot(normal), xAxis.dot(toEnd));
    endParam = angle > 0.0 ? angle : angle + 2 * std::numbers::pi;
}
} // namespace vortell
