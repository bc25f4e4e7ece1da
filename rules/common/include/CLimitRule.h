// A rule with one limit: a double parameter whose operator and first value the rule caches
// and checks against. RuleBase is the rule library's own base of its rules.
#pragma once

#include "CompareWithLimit.h"
#include "RuleParameters.h"

#include <utility>

template <class RuleBase>
class CLimitRule : public RuleBase
{
public:
    struct Limit
    {
        LONG nameId;
        QelOperator_e limitOperator;
        double defaultValue;
    };

    // Replaces the parameter list by the limit's parameter.
    void initializeParamStorage() override
    {
        ReplaceDoubleParameters(*this, {{m_limit.nameId, m_limit.limitOperator}});
    }

    // Also resets the limit to its default, so a user's limit must come afterwards.
    void updateRule(LONG lengthUnit, LONG angleUnit) override
    {
        RuleBase::updateRule(lengthUnit, angleUnit);
        CQelParameter<double>* parameter = this->GetDoubleItem(m_limit.nameId);
        if (!parameter)
            return;
        parameter->m_operator = m_limit.limitOperator;
        SetFirstValue(*parameter, m_limit.defaultValue);
        limitOperator = parameter->m_operator;
        limitValue = ToRuleUnit(parameter->m_values[0], lengthUnit);
    }

    // Stores the value, in the rule's unit, as the limit; the operator stays. Nothing
    // changes when the parameter is missing.
    void SetValue(double value, LONG lengthUnit, LONG /*angleUnit*/)
    {
        CQelParameter<double>* parameter = this->GetDoubleItem(m_limit.nameId);
        if (!parameter)
            return;
        const double stored = ToRuleUnit(value, lengthUnit);
        SetFirstValue(*parameter, stored);
        limitValue = stored;
    }

    int limitOperator = 0;
    double limitValue = 0.0;

protected:
    template <class... BaseArguments>
    explicit CLimitRule(const Limit& limit, BaseArguments&&... baseArguments)
        : RuleBase(std::forward<BaseArguments>(baseArguments)...), m_limit(limit)
    {
    }

    // True when the measured value passes the cached limit.
    bool PassesLimit(double value) const
    {
        return CompareWithLimit(limitOperator, limitValue, value);
    }

    // A limit given in the length unit, in the unit the rule measures in; unchanged for a
    // ratio or a percentage.
    virtual double ToRuleUnit(double value, LONG /*lengthUnit*/) const { return value; }

private:
    Limit m_limit;
};
