/*
 * Sets up the shared hole-spacing check for countersunk holes, asking by default for at least 3
 * sheet thicknesses between two of them.
 */
#include "CQELSMCSHoleToCSHoleDistRule.h"

#include <SMFRHole.h>

CQELSMCSHoleToCSHoleDistRule::CQELSMCSHoleToCSHoleDistRule(QELRuleType_e ruleType)
    : CQELSMHoleSpacingRule(ruleType, 74, L"CSHoleToCSHoleDistRule.html", {39, QelOp_AtLeast, 3.0},
                            SMFR_COUNTERSUNK_HOLE, 44)
{
}

CQELSMCSHoleToCSHoleDistRule::~CQELSMCSHoleToCSHoleDistRule() = default;

double CQELSMCSHoleToCSHoleDistRule::SizeRadius(const SMFRHole& hole) const
{
    // A hole that fails the cast is sized by its plain hole radius instead.
    const auto* countersunk = dynamic_cast<const SMFRCounterSunkHole*>(&hole);
    return countersunk ? countersunk->GetSinkRadius() : hole.GetHoleRadius();
}
