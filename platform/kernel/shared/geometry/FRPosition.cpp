/*
 * Point arithmetic built on FRVector: both projections scale their direction through FRUnitVector
 * first, and equality goes through POSEQ to distance.
 */
#include "FRPosition.h"

#include "FRResolution.h"
#include "FRUnitVector.h"

inline namespace FR_KERNEL_FAMILY
{
FRPosition::FRPosition(const double* coords)
{
    if (coords != nullptr)
        *this = FRPosition(coords[0], coords[1], coords[2]);
}

void FRPosition::get(double coords[3]) const
{
    for (int i = 0; i < 3; ++i)
        coords[i] = m_coords[i];
}

FRPosition FRPosition::project(const FRPosition& pointOnLine, const FRVector& direction) const
{
    const FRUnitVector along(direction);
    // For the point (3,4,0) and a line through the origin along (2,0,0), the unit direction is
    // (1,0,0), the dot product 3 and the foot (3,0,0).
    return pointOnLine + along * dot(*this - pointOnLine, along);
}

FRPosition FRPosition::project_on_plane(const FRPosition& pointOnPlane,
                                        const FRVector& normal) const
{
    const FRUnitVector unit(normal);
    return *this - unit * dot(*this - pointOnPlane, unit);
}

double FRPosition::distance(const FRPosition& other) const
{
    return (*this - other).len();
}

bool FRPosition::operator==(const FRPosition& other) const
{
    // Equality within a tolerance is not transitive: of three points in a row 0.6e-6 apart,
    // neighbours are equal but the outer two are not.
    return POSEQ(*this, other, FR_KERN_RESABS);
}

FRVector FRPosition::operator-(const FRPosition& other) const
{
    return {x() - other.x(), y() - other.y(), z() - other.z()};
}

FRPosition FRPosition::operator+(const FRVector& v) const
{
    return {x() + v.x(), y() + v.y(), z() + v.z()};
}

FRPosition FRPosition::operator-(const FRVector& v) const
{
    return {x() - v.x(), y() - v.y(), z() - v.z()};
}

bool POSEQ(const FRPosition& a, const FRPosition& b, double tolerance)
{
    // The comparison is strict, so with a tolerance of 0 a point does not even match itself.
    return a.distance(b) < tolerance;
}
} // namespace FR_KERNEL_FAMILY
