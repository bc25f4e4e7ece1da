#include "CQelUnitConvertor.h"

#include <array>

namespace
{
constexpr LONG AngleKind = 3;

bool IsConverted(LONG kind)
{
    return kind != 0 && kind != 10;
}

// Factor from metres (or radians) into the unit; 1 for a code outside the table.
double Factor(LONG unit, LONG kind)
{
    if (kind == AngleKind)
    {
        constexpr std::array<double, 3> angle{57.295779513082, 3437.7467707849, 206264.8062471};
        return unit >= 0 && unit < static_cast<LONG>(angle.size()) ? angle[unit] : 1.0;
    }
    constexpr std::array<double, 11> length{
        1000.0, 100.0, 1.0, 39.370078740157, 3.2808398950131, 39.370078740157,
        1e10,   1e9,   1e6, 39370.078740157, 39370078.740157};
    return unit >= 0 && unit < static_cast<LONG>(length.size()) ? length[unit] : 1.0;
}
} // namespace

CQelUnitConvertor::~CQelUnitConvertor() = default;

double CQelUnitConvertor::ConversionFromMeters(double value, LONG unit, LONG kind) const
{
    return IsConverted(kind) ? value * Factor(unit, kind) : value;
}

double CQelUnitConvertor::ConversionInMeters(double value, LONG unit, LONG kind) const
{
    return IsConverted(kind) ? value / Factor(unit, kind) : value;
}

double CQelUnitConvertor::ConversionFromOneUnitToAnother(double value, LONG kind, LONG fromUnit,
                                                         LONG toUnit) const
{
    return ConversionFromMeters(ConversionInMeters(value, fromUnit, kind), toUnit, kind);
}

double CQelUnitConvertor::ConversionFromOneUnitToAnotherForMass(double value, LONG fromUnit,
                                                                LONG toUnit) const
{
    constexpr double poundsPerMilligram = 2.2046224760379583e-6;
    constexpr double poundsPerGram = 0.0022046224760379584;
    constexpr double poundsPerKilogram = 2.2046224760379585;
    constexpr std::array<std::array<double, 4>, 4> factor{{
        {1.0, 1.0 / 1000, 1.0 / 1000000, poundsPerMilligram},
        {1000.0, 1.0, 1.0 / 1000, poundsPerGram},
        {1000000.0, 1000.0, 1.0, poundsPerKilogram},
        {453592.4, 453.5924, 0.4535924, 1.0},
    }};
    if (fromUnit < 1 || fromUnit > 4 || toUnit < 1 || toUnit > 4)
        return 0.0;
    return value * factor[fromUnit - 1][toUnit - 1];
}
