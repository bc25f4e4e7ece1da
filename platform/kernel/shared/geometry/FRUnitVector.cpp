/*
 * Scales a vector to length 1, as (0,3,4) to (0,0.6,0.8); one that is_zero accepts is never
 * divided by its length.
 */
#include "FRUnitVector.h"

inline namespace FR_KERNEL_FAMILY
{
FRUnitVector::FRUnitVector(double x, double y, double z) : FRUnitVector(FRVector(x, y, z)) {}

FRUnitVector::FRUnitVector(const FRVector& v)
{
    if (!v.is_zero())
        static_cast<FRVector&>(*this) = v * (1.0 / v.len());
}
} // namespace FR_KERNEL_FAMILY
