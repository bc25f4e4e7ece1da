// Rule 5001: flags holes whose diameter is less than the limit times the sheet thickness
// (1.0 by default). Every hole is measured, whatever its size.
#pragma once

#include "CQELSMLimitRule.h"

class SEBRANT_API CQELSMHoleMinDaimeterRule : public CQELSMLimitRule
{
public:
    explicit CQELSMHoleMinDaimeterRule(QELRuleType_e ruleType);
    ~CQELSMHoleMinDaimeterRule() override;

protected:
    void Examine(const QELSMDocument& document, QELResultSet& results) const override;
};
