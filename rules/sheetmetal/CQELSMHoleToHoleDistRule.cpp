/*
 * Sets up the shared hole-spacing check for plain holes, sized by their hole radius, with a
 * default minimum of 8 sheet thicknesses.
 */
#include "CQELSMHoleToHoleDistRule.h"

#include <SMFRHole.h>

CQELSMHoleToHoleDistRule::CQELSMHoleToHoleDistRule(QELRuleType_e ruleType)
    : CQELSMHoleSpacingRule(ruleType, 184, L"HoleToHoleDistrule.html", {186, QelOp_AtLeast, 8.0},
                            SMFR_HOLE, 7136)
{
}

CQELSMHoleToHoleDistRule::~CQELSMHoleToHoleDistRule() = default;

double CQELSMHoleToHoleDistRule::SizeRadius(const SMFRHole& hole) const
{
    return hole.GetHoleRadius();
}
