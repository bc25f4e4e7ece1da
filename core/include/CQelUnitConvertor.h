// Conversion of lengths and angles between metres or radians and the host's
// unit codes, and of masses between mass unit codes.
#pragma once

#include "TanvossApi.h"

#include <windows.h>

class TANVOSS_API CQelUnitConvertor
{
public:
    // Quantity kinds: 3 angle; 0 and 10 no conversion; any other value length.
    // Length codes: 0 mm, 1 cm, 2 m, 3 inch, 4 foot, 5 feet-and-inches (as inches),
    // 6 angstrom, 7 nm, 8 micrometre, 9 mil, 10 microinch.
    // Angle codes: 0 degrees, 1 minutes of arc, 2 seconds of arc.
    // A code outside the table leaves the value unchanged.
    CQelUnitConvertor() = default;
    CQelUnitConvertor(const CQelUnitConvertor&) = default;
    CQelUnitConvertor& operator=(const CQelUnitConvertor&) = default;
    virtual ~CQelUnitConvertor();

    // From metres or radians into the unit.
    double ConversionFromMeters(double value, LONG unit, LONG kind) const;
    // From the unit into metres or radians.
    double ConversionInMeters(double value, LONG unit, LONG kind) const;
    double ConversionFromOneUnitToAnother(double value, LONG kind, LONG fromUnit,
                                          LONG toUnit) const;
    // Mass codes: 1 milligram, 2 gram, 3 kilogram, 4 pound; any other code gives 0.
    double ConversionFromOneUnitToAnotherForMass(double value, LONG fromUnit, LONG toUnit) const;
};
