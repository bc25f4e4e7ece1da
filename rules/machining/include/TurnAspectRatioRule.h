// Rule 3001: measures the whole turned part once, the spread between the largest and the
// smallest radius of its turn blocks' profiles divided by their greatest axial length, and
// reports the part when that ratio fails the limit. The limit comes only from a value its
// parameter holds when the rule is registered; it is kept in single precision. The engine
// never asks for this rule and no setter reaches it.
#pragma once

#include "CMachiningRule.h"

class MIRELOK_API TurnAspectRatioRule : public CMachiningRule
{
public:
    explicit TurnAspectRatioRule(QELRuleType_e ruleType);
    ~TurnAspectRatioRule() override;

    // The parameter, without a value.
    void initializeParamStorage() override;
    // Makes the unit codes library-wide and caches the parameter's operator and value when
    // it holds one; loads no name and writes no default.
    void updateRule(LONG lengthUnit, LONG angleUnit) override;

    int limitOperator = 0;
    float limitValue = 0.0F;

protected:
    void Examine(const QELMTDocument& document, QELResultSet& results) const override;
};
