// The rule limits and standard-drill texts a check run hands to the rule engine: the
// add-in's defaults for a new user, in the units in which the add-in passes them.
#pragma once

#include "DocumentUnits.h"

#include <QELRuleTypes.h>
#include <afx.h>

class RuleEngine;

namespace qelvane::hostcheck
{
// Calls the limit setters of the part type's process in the add-in's order. Ratios and
// percentages pass unchanged; lengths (held in millimetres) and the angle (held in degrees)
// pass in the document's units, with the document's unit codes, as the pane shows them.
void SetDefaultLimits(RuleEngine& engine, QELPartType_e partType, const DocumentUnits& units);

// Table system, unit mode, size tolerance and unit. The engine starts with the same texts
// but a tolerance of 0.000001, so they are always handed over.
void DefaultDrillParameters(CString (&parameters)[4]);
} // namespace qelvane::hostcheck
