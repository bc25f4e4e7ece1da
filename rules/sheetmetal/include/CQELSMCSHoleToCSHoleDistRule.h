// Rule 5004: countersunk holes on one flat face must lie at least the limit times the sheet
// thickness (3.0 by default) apart, countersink to countersink.
#pragma once

#include "CQELSMHoleSpacingRule.h"

class SEBRANT_API CQELSMCSHoleToCSHoleDistRule : public CQELSMHoleSpacingRule
{
public:
    explicit CQELSMCSHoleToCSHoleDistRule(QELRuleType_e ruleType);
    ~CQELSMCSHoleToCSHoleDistRule() override;

protected:
    double SizeRadius(const SMFRHole& hole) const override;
};
