// The rules of the moulding rule library.
#pragma once

#include <RuleTable.h>

std::span<const RuleTableRow> PellionRules();
