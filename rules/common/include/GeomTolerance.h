// Tolerance of the rule libraries' limit comparisons and zero guards.
#pragma once

inline constexpr double GeomTolerance = 1e-6;
