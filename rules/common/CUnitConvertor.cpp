#include "CUnitConvertor.h"

#include <UnitFactors.h>

#include <array>
#include <cmath>

namespace
{
constexpr int LengthKind = 1;
constexpr int AngleKind = 2;

// The fourth angle unit, the sextant, is this library's own; it converts back by its own
// constant rather than dividing by 3/pi.
constexpr LONG Sextant = 3;
constexpr double RadiansToSextants = 0.9549296585513667;
constexpr double SextantsToRadians = 1.0471975511966036;

double Factor(LONG unit, int kind)
{
    if (kind == LengthKind)
        return qelvane::units::FactorOf(qelvane::units::LengthFactors, unit);
    if (kind == AngleKind)
        return unit == Sextant ? RadiansToSextants
                               : qelvane::units::FactorOf(qelvane::units::AngleFactors, unit);
    return 1.0;
}
} // namespace

double CUnitConvertor::ConversionFromMeters(double value, LONG unit, int kind) const
{
    return value * Factor(unit, kind);
}

double CUnitConvertor::ConversionInMeters(double value, LONG unit, int kind) const
{
    if (kind == AngleKind && unit == Sextant)
        return value * SextantsToRadians;
    return value / Factor(unit, kind);
}

double CUnitConvertor::ConversionFromOneUnitToAnother(double value, int kind, LONG fromUnit,
                                                      LONG toUnit) const
{
    return ConversionFromMeters(ConversionInMeters(value, fromUnit, kind), toUnit, kind);
}

void CUnitConvertor::ConversionToDegMinSec(double out[3], double degrees, int form) const
{
    out[0] = std::trunc(degrees);
    const double minutes = (degrees - out[0]) * 60.0;
    if (form == 1)
    {
        out[1] = minutes;
        out[2] = 0.0;
    }
    else if (form == 2)
    {
        out[1] = std::trunc(minutes);
        out[2] = (minutes - out[1]) * 60.0;
    }
}
