#include "CQELSMLimitRule.h"

#include <CompareWithLimit.h>

CQELSMLimitRule::CQELSMLimitRule(QELRuleType_e ruleType, UINT nameId,
                                 const wchar_t* descriptionPage, const Limit& limit,
                                 LONG otherProcessCode)
    : CQELSMRule(ruleType, nameId, descriptionPage), m_limit(limit),
      m_otherProcessCode(otherProcessCode)
{
}

CQELSMLimitRule::~CQELSMLimitRule() = default;

void CQELSMLimitRule::initializeParamStorage()
{
    ReplaceParameters({{m_limit.nameId, m_limit.limitOperator}});
}

LONG CQELSMLimitRule::execute(const QELDocument*& document, QELResultSet*& resultSet) const
{
    const QELSMDocument* sheetMetal = nullptr;
    if (const LONG code = CheckedDocument(document, resultSet, m_otherProcessCode, sheetMetal);
        code != 0)
        return code;
    Examine(*sheetMetal, *resultSet);
    return 0;
}

bool CQELSMLimitRule::UpdateRule(CQelRule* /*other*/)
{
    return true;
}

void CQELSMLimitRule::updateRule(LONG lengthUnit, LONG angleUnit)
{
    CQELSMRule::updateRule(lengthUnit, angleUnit);
    CQelParameter<double>* parameter = GetDoubleItem(m_limit.nameId);
    if (!parameter)
        return;
    parameter->m_operator = m_limit.limitOperator;
    SetFirstValue(*parameter, m_limit.defaultValue);
    limitOperator = parameter->m_operator;
    limitValue = ToRuleUnit(parameter->m_values[0], lengthUnit);
}

void CQELSMLimitRule::SetValue(double value, LONG lengthUnit, LONG /*angleUnit*/)
{
    CQelParameter<double>* parameter = GetDoubleItem(m_limit.nameId);
    if (!parameter)
        return;
    const double stored = ToRuleUnit(value, lengthUnit);
    SetFirstValue(*parameter, stored);
    limitValue = stored;
}

bool CQELSMLimitRule::PassesLimit(double value) const
{
    return CompareWithLimit(limitOperator, limitValue, value);
}

double CQELSMLimitRule::ToRuleUnit(double value, LONG /*lengthUnit*/) const
{
    return value;
}
