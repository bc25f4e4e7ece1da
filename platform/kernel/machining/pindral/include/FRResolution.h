// The kernel's absolute resolution and the direction test built on it.
#pragma once

#include "PindralApi.h"

class FRVector;

// Lengths (in metres) and unit-vector components closer than this are equal.
inline constexpr double FR_RESABS = 1e-6;

// 1 when the two directions point the same way, -1 when they are opposite, 0 otherwise
// (also when either is zero). Directions are compared after normalising, within FR_RESABS.
PINDRAL_API int parallel(const FRVector& a, const FRVector& b);
// 1 when the two directions are square to each other within FR_RESABS (after normalising),
// 0 otherwise and when either is zero.
PINDRAL_API int perpendicular(const FRVector& a, const FRVector& b);
