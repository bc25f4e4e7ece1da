/*
 * Keeps one limit for a machining rule in two places, the rule's parameter and the members
 * limitOperator and limitValue, and judges measured values by those members alone. The parameter
 * is looked up by its name id, so updateRule and SetValue change the limit only once
 * initializeParamStorage has created it.
 */
#include "CMachiningLimitRule.h"

#include <CompareWithLimit.h>

CMachiningLimitRule::CMachiningLimitRule(QELRuleType_e ruleType, UINT nameId,
                                         const wchar_t* descriptionPage, const Limit& limit)
    : CMachiningRule(ruleType, nameId, descriptionPage), m_limit(limit)
{
}

CMachiningLimitRule::~CMachiningLimitRule() = default;

void CMachiningLimitRule::initializeParamStorage()
{
    ReplaceParameters({{m_limit.nameId, m_limit.limitOperator}});
}

void CMachiningLimitRule::updateRule(LONG lengthUnit, LONG angleUnit)
{
    CMachiningRule::updateRule(lengthUnit, angleUnit);
    CQelParameter<double>* parameter = GetDoubleItem(m_limit.nameId);
    if (!parameter)
        return;
    parameter->m_operator = m_limit.limitOperator;
    // Puts the default back, so a user limit has to be set after updateRule; it also makes sure
    // that m_values[0] exists for the read below.
    SetFirstValue(*parameter, m_limit.defaultValue);
    limitOperator = parameter->m_operator;
    limitValue = ToRuleUnit(parameter->m_values[0], lengthUnit);
}

void CMachiningLimitRule::SetValue(double value, LONG lengthUnit, LONG /*angleUnit*/)
{
    CQelParameter<double>* parameter = GetDoubleItem(m_limit.nameId);
    if (!parameter)
        return;
    const double stored = ToRuleUnit(value, lengthUnit);
    SetFirstValue(*parameter, stored);
    limitValue = stored;
}

bool CMachiningLimitRule::PassesLimit(double value) const
{
    return CompareWithLimit(limitOperator, limitValue, value);
}

// Leaves the value as it is, which fits limits without a unit, such as a ratio of 3.0.
double CMachiningLimitRule::ToRuleUnit(double value, LONG /*lengthUnit*/) const
{
    return value;
}
