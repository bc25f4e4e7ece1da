/*
 * Implements the arithmetic of free vectors. Length, the zero test and the angle all rest on the
 * scalar product, and FR_RESABS decides what counts as zero or equal.
 */
#include "FRVector.h"

#include "FRResolution.h"
#include "FRUnitVector.h"

#include <cmath>

FRVector::FRVector(const double* coords)
{
    // With null the coordinates keep their zero initialisers.
    if (coords != nullptr)
    {
        m_coords[0] = coords[0];
        m_coords[1] = coords[1];
        m_coords[2] = coords[2];
    }
}

void FRVector::get(double coords[3]) const
{
    coords[0] = x();
    coords[1] = y();
    coords[2] = z();
}

double FRVector::len() const
{
    return std::sqrt(dot(*this, *this));
}

bool FRVector::is_zero() const
{
    return len() < FR_RESABS;
}

FRUnitVector FRVector::normalize() const
{
    return FRUnitVector(*this);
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

double FRVector::operator%(const FRVector& other) const
{
    return dot(*this, other);
}

bool FRVector::angle(const FRVector& a, const FRVector& b, double& angle, int /*flag*/)
{
    // This returns before angle is written, so the caller's value survives.
    if (a.is_zero() || b.is_zero())
        return false;
    // atan2 of the two products keeps its accuracy near 0 and pi, where acos loses it.
    angle = std::atan2((a * b).len(), dot(a, b));
    return true;
}

// The tolerance makes this not transitive: x values 0, 0.6e-6 and 1.2e-6 are equal in neighbouring
// pairs, but the first and last are not.
bool operator==(const FRVector& a, const FRVector& b)
{
    return std::abs(a.x() - b.x()) < FR_RESABS && std::abs(a.y() - b.y()) < FR_RESABS &&
           std::abs(a.z() - b.z()) < FR_RESABS;
}

double dot(const FRVector& a, const FRVector& b)
{
    return a.x() * b.x() + a.y() * b.y() + a.z() * b.z();
}

// Operand order matters, since swapping it flips the sign: (1, 0, 0) * (0, 1, 0) is (0, 0, 1).
FRVector operator*(const FRVector& a, const FRVector& b)
{
    return {a.y() * b.z() - a.z() * b.y(), a.z() * b.x() - a.x() * b.z(),
            a.x() * b.y() - a.y() * b.x()};
}
