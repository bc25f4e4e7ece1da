/*
 * Converts lengths and angles between a base unit, metres or radians, and numbered units. Going
 * from one unit to another passes through the base: the value is divided by the source factor,
 * then multiplied by the target factor. A separate pair of methods splits degrees into minutes and
 * seconds and joins them again.
 */
#include "CUnitConvertor.h"

#include <UnitFactors.h>

#include <array>
#include <cmath>

namespace
{
constexpr int kLengthKind = 1;
constexpr int kAngleKind = 2;

// The fourth angle unit, the sextant, is this library's own; it converts back by its own
// constant rather than dividing by 3/pi.
constexpr LONG kSextant = 3;
constexpr double kRadiansToSextants = 0.9549296585513667;
constexpr double kSextantsToRadians = 1.0471975511966036;

double Factor(LONG unit, int kind)
{
    if (kind == kLengthKind)
        return qelvane::units::FactorOf(qelvane::units::kLengthFactors, unit);
    if (kind == kAngleKind)
        return unit == kSextant ? kRadiansToSextants
                                : qelvane::units::FactorOf(qelvane::units::kAngleFactors, unit);
    // A value of any other kind passes through unscaled.
    return 1.0;
}
} // namespace

double CUnitConvertor::ConversionFromMeters(double value, LONG unit, int kind) const
{
    return value * Factor(unit, kind);
}

double CUnitConvertor::ConversionInMeters(double value, LONG unit, int kind) const
{
    if (kind == kAngleKind && unit == kSextant)
        return value * kSextantsToRadians;
    return value / Factor(unit, kind);
}

double CUnitConvertor::ConversionFromOneUnitToAnother(double value, int kind, LONG fromUnit,
                                                      LONG toUnit) const
{
    return ConversionFromMeters(ConversionInMeters(value, fromUnit, kind), toUnit, kind);
}

// Truncation goes toward zero, so with form 1 -10.5 yields -10 and -30: the parts share the sign
// and add up again. Form 2 splits 12.5125 into 12, 30 and 45. A form other than 1 or 2 sets out[0]
// alone.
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

double CUnitConvertor::ConversionFromDegMinSec(double degrees, double minutes, double seconds) const
{
    return degrees + minutes / 60.0 + seconds / 3600.0;
}
