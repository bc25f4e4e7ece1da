/*
 * Sets up the shared edge-distance check for countersunk holes, asking by default for at least 4
 * sheet thicknesses between hole and edge.
 */
#include "CQELSMCSHoleToEdgeDistRule.h"

#include <SMFRHole.h>

CQELSMCSHoleToEdgeDistRule::CQELSMCSHoleToEdgeDistRule(QELRuleType_e ruleType)
    : CQELSMEdgeDistanceRule(ruleType, 73, L"CSHoleToCSHoleDistRule.html", {38, QelOp_AtLeast, 4.0},
                             SMFR_COUNTERSUNK_HOLE, 45)
{
}

CQELSMCSHoleToEdgeDistRule::~CQELSMCSHoleToEdgeDistRule() = default;

double CQELSMCSHoleToEdgeDistRule::SizeRadius(const SMFRHole& hole) const
{
    // A hole that fails the cast is sized by its plain hole radius.
    const auto* countersunk = dynamic_cast<const SMFRCounterSunkHole*>(&hole);
    return countersunk ? countersunk->GetSinkRadius() : hole.GetHoleRadius();
}
