#include "CUnitConvertor.h"

#include <cmath>

namespace
{
constexpr int LengthKind = 1;
constexpr int AngleKind = 2;

// Factor from metres into the unit, 0 when the code leaves a value unchanged.
double LengthFactor(LONG unit)
{
    switch (unit)
    {
    case 0:
        return 1000.0;
    case 1:
        return 100.0;
    case 3:
    case 5:
        return 39.370078740157;
    case 4:
        return 3.2808398950131;
    case 6:
        return 1e10;
    case 7:
        return 1e9;
    case 8:
        return 1e6;
    case 9:
        return 39370.078740157;
    case 10:
        return 39370078.740157;
    default:
        return 0.0;
    }
}

// Factor from radians into the unit, 0 when the code leaves a value unchanged.
double AngleFactor(LONG unit)
{
    switch (unit)
    {
    case 0:
        return 57.295779513082;
    case 1:
        return 3437.7467707849;
    case 2:
        return 206264.8062471;
    case 3:
        return 0.9549296585513667;
    default:
        return 0.0;
    }
}
} // namespace

double CUnitConvertor::ConversionFromMeters(double value, LONG unit, int kind) const
{
    const double factor = kind == LengthKind  ? LengthFactor(unit)
                          : kind == AngleKind ? AngleFactor(unit)
                                              : 0.0;
    return factor != 0.0 ? value * factor : value;
}

double CUnitConvertor::ConversionInMeters(double value, LONG unit, int kind) const
{
    // The sextant converts back by its own constant rather than dividing by 3/pi.
    if (kind == AngleKind && unit == 3)
        return value * 1.0471975511966036;
    const double factor = kind == LengthKind  ? LengthFactor(unit)
                          : kind == AngleKind ? AngleFactor(unit)
                                              : 0.0;
    return factor != 0.0 ? value / factor : value;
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
