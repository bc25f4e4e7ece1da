#include "NormalizeVector.h"

#include <FRUnitVector.h>

#include <cmath>

bool NormalizeVector(double& x, double& y, double& z)
{
    constexpr double zero = 1e-6;
    if (std::fabs(x) <= zero && std::fabs(y) <= zero && std::fabs(z) <= zero)
        return false;
    const FRUnitVector unit = FRVector(x, y, z).normalize();
    x = unit.x();
    y = unit.y();
    z = unit.z();
    return true;
}
