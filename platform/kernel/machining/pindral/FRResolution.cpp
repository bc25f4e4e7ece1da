#include "FRResolution.h"

#include "FRVector.h"

#include <cmath>
#include <optional>

namespace
{
// The scalar product of the two directions, as FRUnitVector normalises them; none when
// either is zero. Each length is taken once.
std::optional<double> DirectionCosine(const FRVector& a, const FRVector& b)
{
    const double lengthA = a.len();
    const double lengthB = b.len();
    if (lengthA < FR_RESABS || lengthB < FR_RESABS)
        return std::nullopt;
    return dot(a * (1.0 / lengthA), b * (1.0 / lengthB));
}
} // namespace

int parallel(const FRVector& a, const FRVector& b)
{
    const std::optional<double> cosine = DirectionCosine(a, b);
    if (!cosine)
        return 0;
    if (*cosine > 1.0 - FR_RESABS)
        return 1;
    if (*cosine < FR_RESABS - 1.0)
        return -1;
    return 0;
}

int perpendicular(const FRVector& a, const FRVector& b)
{
    const std::optional<double> cosine = DirectionCosine(a, b);
    return cosine && std::abs(*cosine) < FR_RESABS ? 1 : 0;
}
