// Large part files for tests and benchmarks: a square plate with a grid of through holes,
// every other one too deep for its diameter, each recorded as a simple hole for the
// machining kernel, drilled from the top. Hole n has the cylinder face "hole<n>" bounded by the
// circles "top<n>" and "bottom<n>"; the plate's faces are "top", "bottom" and four sides.
#pragma once

#include <string>

namespace qelvane::test
{
std::string PerforatedPlatePart(int holes);
} // namespace qelvane::test
