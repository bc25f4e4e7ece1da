// Rule 5002: plain holes must lie at least the limit times the sheet thickness (4.0 by
// default) from the boundary of the sheet face they start on.
#pragma once

#include "CQELSMEdgeDistanceRule.h"

class SEBRANT_API CQELSMHoleToEdgeDistRule : public CQELSMEdgeDistanceRule
{
public:
    explicit CQELSMHoleToEdgeDistRule(QELRuleType_e ruleType);
    ~CQELSMHoleToEdgeDistRule() override;

protected:
    double SizeRadius(const SMFRHole& hole) const override;
};
