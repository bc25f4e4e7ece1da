// Sheet-metal parts for tests and the sample parts.
#pragma once

#include "PartBuilder.h"

#include <nlohmann/json.hpp>

#include <string>

namespace qelvane::test
{
// A flat plate, width along x, depth along y, thickness along z, its corner at `corner`:
// faces <prefix>top (z up), <prefix>bottom, and the sides <prefix>front (y at the corner),
// <prefix>right, <prefix>back, <prefix>left.
void FlatPlate(BodyBuilder& body, const std::string& prefix, Vec corner, double width, double depth,
               double thickness);

// The sample bracket (millimetres): a 2 mm sheet whose 60 x 40 web carries two holes, a
// countersunk and a counterbore hole; at its right end a 90 degree edge flange (inside
// radius 3) with a hole and an open hem (inside radius 1) on top; at its left end a bend
// (inside radius 1) down into a wall. The part carries sheet-metal features in its tree.
nlohmann::json BentBracket();
} // namespace qelvane::test
