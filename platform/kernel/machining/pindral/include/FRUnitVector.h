// A direction: a vector of length 1, or the zero vector where no direction is known.
#pragma once

#include "FRVector.h"

class PINDRAL_API FRUnitVector : public FRVector
{
public:
    FRUnitVector() = default;
    // Normalises the given components; a vector shorter than FR_RESABS gives zero.
    FRUnitVector(double x, double y, double z);
    explicit FRUnitVector(const FRVector& v);
};
