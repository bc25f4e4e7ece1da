// Rule 5003: countersunk holes must lie, measured from the countersink, at least the limit
// times the sheet thickness (4.0 by default) from the boundary of the sheet face they start
// on. It shares its description page with rule 5004.
#pragma once

#include "CQELSMEdgeDistanceRule.h"

class SEBRANT_API CQELSMCSHoleToEdgeDistRule : public CQELSMEdgeDistanceRule
{
public:
    explicit CQELSMCSHoleToEdgeDistRule(QELRuleType_e ruleType);
    ~CQELSMCSHoleToEdgeDistRule() override;

protected:
    double SizeRadius(const SMFRHole& hole) const override;
};
