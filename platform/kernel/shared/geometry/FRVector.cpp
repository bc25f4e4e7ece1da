/*
 * Vector arithmetic in which the tolerance tests build on each other: equality takes the
 * difference, is_zero measures it with len, and len comes from dot.
 */
#include "FRVector.h"

#include "FRResolution.h"
#include "FRUnitVector.h"

#include <cmath>

inline namespace FR_KERNEL_FAMILY
{
FRVector::FRVector(const double* coords)
{
    if (coords != nullptr)
        *this = FRVector(coords[0], coords[1], coords[2]);
}

void FRVector::get(double coords[3]) const
{
    for (int i = 0; i < 3; ++i)
        coords[i] = m_coords[i];
}

double FRVector::len() const
{
    return std::sqrt(dot(*this, *this));
}

bool FRVector::is_zero() const
{
    // Tests the length, not the components, so anything shorter than FR_KERN_RESABS is zero, and
    // two vectors differing by less are equal.
    return len() < FR_KERN_RESABS;
}

FRUnitVector FRVector::normalize() const
{
    return FRUnitVector(*this);
}

bool FRVector::operator==(const FRVector& other) const
{
    return (*this - other).is_zero();
}

FRVector FRVector::operator+(const FRVector& other) const
{
    return {x() + other.x(), y() + other.y(), z() + other.z()};
}

FRVector FRVector::operator-(const FRVector& other) const
{
    return {x() - other.x(), y() - other.y(), z() - other.z()};
}

FRVector FRVector::operator*(double factor) const
{
    return {x() * factor, y() * factor, z() * factor};
}

double dot(const FRVector& a, const FRVector& b)
{
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

FRVector operator*(const FRVector& a, const FRVector& b)
{
    // The cross product, unlike the member operator that scales by a number: (1,0,0) * (0,1,0)
    // gives (0,0,1), and swapping the operands flips the sign.
    return {a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
            a.x() * b.y() - a.y() * b.x()};
}
} // namespace FR_KERNEL_FAMILY
