// The rule limits a check run hands to the rule engine: the add-in's defaults for a new
// user, in the units in which the add-in passes them.
#pragma once

#include "DocumentUnits.h"

#include <QELRuleTypes.h>

class RuleEngine;

namespace qelvane::host
{
// Calls the limit setters of the part type's process in the add-in's order. Ratios and
// percentages pass unchanged; lengths (held in millimetres) and the angle (held in degrees)
// pass in the document's units, with the document's unit codes, as the pane shows them.
void SetDefaultLimits(RuleEngine& engine, QELPartType_e partType, const DocumentUnits& units);
} // namespace qelvane::host
