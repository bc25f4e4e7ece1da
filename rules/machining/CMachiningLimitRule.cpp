#include "CMachiningLimitRule.h"

#include <CompareWithLimit.h>

namespace
{
// Writes the first value in place, or adds it to an empty list.
void SetFirstValue(CQelParameter<double>& parameter, double value)
{
    if (parameter.m_values.GetSize() > 0)
        parameter.m_values[0] = value;
    else
        parameter.m_values.Add(value);
}
} // namespace

CMachiningLimitRule::CMachiningLimitRule(QELRuleType_e ruleType, UINT nameId,
                                         const wchar_t* descriptionPage, const Limit& limit)
    : CMachiningRule(ruleType, nameId, descriptionPage), m_limit(limit)
{
}

CMachiningLimitRule::~CMachiningLimitRule() = default;

void CMachiningLimitRule::initializeParamStorage()
{
    for (int i = m_paramArray.GetSize() - 1; i >= 0; --i)
    {
        delete m_paramArray[i];
        m_paramArray.RemoveAt(i);
    }
    m_paramArray.Add(CreateParamStorageObject(Type_Double, m_limit.nameId, m_limit.limitOperator,
                                              QelParam_Value, false));
}

void CMachiningLimitRule::updateRule(LONG lengthUnit, LONG angleUnit)
{
    CMachiningRule::updateRule(lengthUnit, angleUnit);
    CQelParameter<double>* parameter = GetDoubleItem(m_limit.nameId);
    if (!parameter)
        return;
    parameter->m_operator = m_limit.limitOperator;
    SetFirstValue(*parameter, m_limit.defaultValue);
    limitOperator = parameter->m_operator;
    limitValue = parameter->m_values[0];
}

void CMachiningLimitRule::SetValue(double value, LONG /*lengthUnit*/, LONG /*angleUnit*/)
{
    CQelParameter<double>* parameter = GetDoubleItem(m_limit.nameId);
    if (!parameter)
        return;
    SetFirstValue(*parameter, value);
    limitValue = value;
}

bool CMachiningLimitRule::PassesLimit(double value) const
{
    return CompareWithLimit(limitOperator, limitValue, value);
}
