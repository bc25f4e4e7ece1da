/*
 * Scales a vector to unit length in place, or returns false and leaves it untouched when all three
 * components are within GeomTolerance of zero.
 */
#include "NormalizeVector.h"

#include "GeomTolerance.h"

#include <FRUnitVector.h>

#include <cmath>

bool NormalizeVector(double& x, double& y, double& z)
{
    if (std::fabs(x) <= GeomTolerance && std::fabs(y) <= GeomTolerance &&
        std::fabs(z) <= GeomTolerance)
        return false;
    const FRUnitVector unit = FRVector(x, y, z).normalize();
    x = unit.x();
    y = unit.y();
    z = unit.z();
    return true;
}
