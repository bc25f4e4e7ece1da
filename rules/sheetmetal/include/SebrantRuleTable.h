// The rules of the sheet-metal rule library.
#pragma once

#include <RuleTable.h>

std::span<const RuleTableRow> SebrantRules();
