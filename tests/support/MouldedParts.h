// Moulded parts for tests and the sample parts.
#pragma once

#include <nlohmann/json.hpp>

namespace qelvane::test
{
// The sample housing (millimetres): an open box 60 x 40 x 25 on a 2.5 mm floor, its walls 2.5
// (left), 3 (right), 1.8 (front) and 4 (back) thick, with two free-standing ribs 1.5 mm thick
// and 7.5 mm high on the floor. The rim and the ribs' tops are marked as not critical.
nlohmann::json MouldedHousing();
} // namespace qelvane::test
