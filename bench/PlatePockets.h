// Milled pockets for the perforated plate of the benchmarks: beside every fourth hole a
// square pocket 2 mm wide and 3 mm deep, open to the top, which the hole's records name as
// a feature it meets, so that the holes-crossing-a-cavity rule sweeps and casts at it.
#pragma once

#include <nlohmann/json.hpp>

namespace qelvane::bench
{
// The plate of PerforatedPlatePart(holes), parsed, with the pockets added.
void AddPockets(nlohmann::json& part, int holes);
} // namespace qelvane::bench
