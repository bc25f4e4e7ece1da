// Rule 5005: plain holes on one flat face must lie at least the limit times the sheet
// thickness (8.0 by default) apart, rim to rim.
#pragma once

#include "CQELSMHoleSpacingRule.h"

class SEBRANT_API CQELSMHoleToHoleDistRule : public CQELSMHoleSpacingRule
{
public:
    explicit CQELSMHoleToHoleDistRule(QELRuleType_e ruleType);
    ~CQELSMHoleToHoleDistRule() override;

protected:
    double SizeRadius(const SMFRHole& hole) const override;
};
