// Milled parts for tests and the sample parts.
#pragma once

#include <nlohmann/json.hpp>

namespace qelvane::test
{
// The sample C-frame (millimetres): a base 80 x 60 x 20, a column at its back end and an arm
// 10 thick at 40 above the base, reaching back over it to x 20; the arm's outer top edge is
// rounded (5). In the base's top face: a pocket 14 x 20, 15 deep, with corners of radius 2
// (x 3..17, in the open), and a pocket 20 x 20, 5 deep, with sharp corners under the arm.
nlohmann::json MilledFrame();
} // namespace qelvane::test
