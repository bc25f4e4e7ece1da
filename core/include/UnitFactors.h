// Factors from metres into the host's length units and from radians into its angle units,
// indexed by unit code; into metres or radians, divide by the same factor.
#pragma once

#include <array>
#include <cstddef>

namespace qelvane::units
{
// 0 mm, 1 cm, 2 m, 3 inch, 4 foot, 5 feet and inches (as inches), 6 angstrom, 7 nm,
// 8 micrometre, 9 mil, 10 microinch.
inline constexpr std::array<double, 11> kLengthFactors{
    1000.0, 100.0, 1.0, 39.370078740157, 3.2808398950131, 39.370078740157,
    1e10,   1e9,   1e6, 39370.078740157, 39370078.740157};

// 0 degrees, 1 minutes of arc, 2 seconds of arc.
inline constexpr std::array<double, 3> kAngleFactors{57.295779513082, 3437.7467707849,
                                                     206264.8062471};

// The factor of a unit code; 1, which leaves a value unchanged, for a code outside the table.
template <std::size_t Count>
constexpr double FactorOf(const std::array<double, Count>& factors, long unit)
{
    return unit >= 0 && unit < static_cast<long>(Count) ? factors[unit] : 1.0;
}
} // namespace qelvane::units
