// Base of the machining rules with one limit: a double parameter whose operator and first
// value the rule caches and checks against.
#pragma once

#include "CMachiningRule.h"

class MIRELOK_API CMachiningLimitRule : public CMachiningRule
{
public:
    struct Limit
    {
        LONG nameId;
        QelOperator_e limitOperator;
        double defaultValue;
    };

    ~CMachiningLimitRule() override;

    // Replaces the parameter list by the limit's parameter.
    void initializeParamStorage() override;
    // Also resets the limit to its default, so a user's limit must come afterwards.
    void updateRule(LONG lengthUnit, LONG angleUnit) override;
    // Stores the value, in the rule's unit, as the limit; the operator stays. Nothing
    // changes when the parameter is missing.
    void SetValue(double value, LONG lengthUnit, LONG angleUnit);

    int limitOperator = 0;
    double limitValue = 0.0;

protected:
    CMachiningLimitRule(QELRuleType_e ruleType, UINT nameId, const wchar_t* descriptionPage,
                        const Limit& limit);

    // True when the measured value passes the cached limit.
    bool PassesLimit(double value) const;
    // A limit given in the length unit, in the unit the rule measures in; unchanged for a
    // ratio or a percentage.
    virtual double ToRuleUnit(double value, LONG lengthUnit) const;

private:
    Limit m_limit;
};
