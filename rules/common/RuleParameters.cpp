/*
 * Rebuilds a rule's parameter list from name and operator pairs, and sets a parameter's first
 * value while keeping any later ones.
 */
#include "RuleParameters.h"

void ReplaceDoubleParameters(CQelRule& rule,
                             std::initializer_list<std::pair<LONG, QelOperator_e>> parameters)
{
    // The rule owns the objects behind these pointers, so each is deleted; going from the end
    // keeps the remaining indexes valid.
    for (int i = rule.m_paramArray.GetSize() - 1; i >= 0; --i)
    {
        delete rule.m_paramArray[i];
        rule.m_paramArray.RemoveAt(i);
    }
    for (const auto& [nameId, limitOperator] : parameters)
        rule.m_paramArray.Add(CQelRule::CreateParamStorageObject(Type_Double, nameId, limitOperator,
                                                                 QelParam_Value, false));
}

void SetFirstValue(CQelParameter<double>& parameter, double value)
{
    if (parameter.m_values.GetSize() > 0)
        parameter.m_values[0] = value;
    else
        parameter.m_values.Add(value);
}
