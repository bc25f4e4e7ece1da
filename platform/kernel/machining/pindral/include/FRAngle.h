// The kernel's angle constants.
#pragma once

// Degrees in one radian.
inline constexpr double FR_RADIAN_TO_DEGREE = 57.295779513082320876798;
