// Part files for the benchmarks: a plate with a grid of through holes, every other one too
// deep for its diameter, each recorded as a simple hole for the machining kernel.
#pragma once

#include <string>

namespace qelvane::bench
{
std::string PerforatedPlatePart(int holes);
} // namespace qelvane::bench
