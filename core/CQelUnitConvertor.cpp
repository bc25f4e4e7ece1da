/*
 * Converts lengths and angles by way of a base unit: a value is divided by the factor of its
 * source unit, then multiplied by that of its target unit. Masses go through a fixed table of
 * direct factors instead. No method here reads or changes a member, so calls do not depend on each
 * other.
 */
#include "CQelUnitConvertor.h"

#include "UnitFactors.h"

#include <array>

namespace
{
constexpr LONG kAngleKind = 3;

// Kinds 0 and 10 pass through unchanged in both directions, without a look at their unit.
bool IsConverted(LONG kind)
{
    return kind != 0 && kind != 10;
}

double Factor(LONG unit, LONG kind)
{
    return kind == kAngleKind ? qelvane::units::FactorOf(qelvane::units::kAngleFactors, unit)
                              : qelvane::units::FactorOf(qelvane::units::kLengthFactors, unit);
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
    // Rows are source units and columns target units, both numbered from 1: 2 of unit 3 in unit 2
    // takes factor[2][1] = 1000 and gives 2000.
    constexpr double poundsPerMilligram = 2.2046224760379583e-6;
    constexpr double poundsPerGram = 0.0022046224760379584;
    constexpr double poundsPerKilogram = 2.2046224760379585;
    constexpr std::array<std::array<double, 4>, 4> factor{{
        {1.0, 1.0 / 1000, 1.0 / 1000000, poundsPerMilligram},
        {1000.0, 1.0, 1.0 / 1000, poundsPerGram},
        {1000000.0, 1000.0, 1.0, poundsPerKilogram},
        {453592.4, 453.5924, 0.4535924, 1.0},
    }};
    // An unknown unit gives 0, which the caller cannot tell from a converted mass of zero.
    if (fromUnit < 1 || fromUnit > 4 || toUnit < 1 || toUnit > 4)
        return 0.0;
    return value * factor[fromUnit - 1][toUnit - 1];
}
