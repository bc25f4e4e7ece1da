// Readies the rule engine for a check run as the add-in does before recognition.
#pragma once

#include "CheckProcess.h"
#include "DocumentUnits.h"

class RuleEngine;

namespace qelvane::hostcheck
{
// Hands the engine the standard-drill texts, loads the process's rules for the document's
// units, sets the decimal places, the maximum drill size, the drill parameters and the
// default limits, and clears the previous run's sets. The rule map is empty when the
// process's rule library is missing.
RuleEngine& PrepareRuleEngine(const CheckProcess& process, const DocumentUnits& units);
} // namespace qelvane::hostcheck
