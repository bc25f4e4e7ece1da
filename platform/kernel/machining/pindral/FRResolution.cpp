#include "FRResolution.h"

#include "FRUnitVector.h"

#include <cmath>

int parallel(const FRVector& a, const FRVector& b)
{
    if (a.is_zero() || b.is_zero())
        return 0;
    const double cosine = dot(a.normalize(), b.normalize());
    if (cosine > 1.0 - FR_RESABS)
        return 1;
    if (cosine < FR_RESABS - 1.0)
        return -1;
    return 0;
}

int perpendicular(const FRVector& a, const FRVector& b)
{
    if (a.is_zero() || b.is_zero())
        return 0;
    return std::abs(dot(a.normalize(), b.normalize())) < FR_RESABS ? 1 : 0;
}
