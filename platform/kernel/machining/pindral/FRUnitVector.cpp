#include "FRUnitVector.h"

#include "FRResolution.h"

FRUnitVector::FRUnitVector(double x, double y, double z) : FRUnitVector(FRVector(x, y, z)) {}

// A vector shorter than the resolution has no reliable direction: it stays zero, so that
// coincident points give a zero direction rather than noise.
FRUnitVector::FRUnitVector(const FRVector& v)
{
    if (const double length = v.len(); length >= FR_RESABS)
        static_cast<FRVector&>(*this) = v * (1.0 / length);
}
