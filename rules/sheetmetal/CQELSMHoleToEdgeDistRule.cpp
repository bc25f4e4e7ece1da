/*
 * Sets up the shared edge-distance check for plain holes, sized by their hole radius, with a
 * default minimum of 4 sheet thicknesses.
 */
#include "CQELSMHoleToEdgeDistRule.h"

#include <SMFRHole.h>

CQELSMHoleToEdgeDistRule::CQELSMHoleToEdgeDistRule(QELRuleType_e ruleType)
    : CQELSMEdgeDistanceRule(ruleType, 7142, L"HoleToEdgeDistrule.html", {7140, QelOp_AtLeast, 4.0},
                             SMFR_HOLE, 7141)
{
}

CQELSMHoleToEdgeDistRule::~CQELSMHoleToEdgeDistRule() = default;

double CQELSMHoleToEdgeDistRule::SizeRadius(const SMFRHole& hole) const
{
    return hole.GetHoleRadius();
}
