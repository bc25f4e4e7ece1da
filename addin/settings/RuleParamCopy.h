// The copy of the rule limits and the process that each open part keeps, so that switching
// parts shows each part's own.
#pragma once

#include "RuleLimit.h"

#include <array>

struct RuleParamCopy
{
    std::array<double, kLimitCount> limits{};
    int turned = 0;
    int sheetMetal = 0;
    int moulded = 0;
};
