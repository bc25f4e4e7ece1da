// Library-wide limits read by the sheet-metal hole checks.
#pragma once

#include <GeomTolerance.h>

// Holes wider than this diameter (metres) are left out of the edge-distance, spacing and
// standard drill checks.
extern double MaxDrillSize;

inline constexpr double kDefaultMaxDrillSize = 0.045;

// True for a diameter strictly greater than MaxDrillSize; one equal to it is still examined.
inline bool ExceedsMaxDrillSize(double diameter)
{
    return diameter > MaxDrillSize;
}

// Strictly within GeomTolerance of zero.
inline bool IsNearZero(double value)
{
    return -GeomTolerance < value && value < GeomTolerance;
}
