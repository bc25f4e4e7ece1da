/*
 * Implements points in space: differences between points give vectors, and vectors move points.
 */
#include "FRPosition.h"

#include "FRResolution.h"

FRPosition::FRPosition(const double* coords)
{
    if (coords != nullptr)
    {
        m_coords[0] = coords[0];
        m_coords[1] = coords[1];
        m_coords[2] = coords[2];
    }
}

void FRPosition::get(double coords[3]) const
{
    coords[0] = x();
    coords[1] = y();
    coords[2] = z();
}

bool FRPosition::operator==(const FRPosition& other) const
{
    // Equality is within a tolerance, so it does not carry over: a may equal b and b equal c while
    // a differs from c.
    return (*this - other).len() < FR_RESABS;
}

FRPosition FRPosition::project(const FRPosition& linePoint, const FRVector& direction) const
{
    // The direction must have unit length, since it enters twice: one of length 2 would scale the
    // offset from linePoint by 4.
    return linePoint + direction * dot(*this - linePoint, direction);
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
