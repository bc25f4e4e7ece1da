// Converts lengths (kind 1) and angles (kind 2) between the rule libraries'
// internal units, metres and radians, and the host's unit codes. Any other
// kind, and a code outside the tables, leaves a value unchanged.
#pragma once

#include <windows.h>

class CUnitConvertor
{
public:
    virtual ~CUnitConvertor() = default;

    double ConversionFromMeters(double value, LONG unit, int kind) const;
    double ConversionInMeters(double value, LONG unit, int kind) const;
    double ConversionFromOneUnitToAnother(double value, int kind, LONG fromUnit, LONG toUnit) const;

    // Splits decimal degrees into whole degrees and decimal minutes (form 1) or
    // whole degrees, whole minutes and decimal seconds (form 2); any other form
    // sets only the degrees.
    void ConversionToDegMinSec(double out[3], double degrees, int form) const;
    // Decimal degrees of whole or decimal degrees, minutes and seconds.
    double ConversionFromDegMinSec(double degrees, double minutes, double seconds) const;
};
