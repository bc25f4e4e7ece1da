#include "CQELSMRule.h"

#include <CQelRulesApp.h>
#include <QELSMDocument.h>

CQELSMRule::CQELSMRule(QELRuleType_e ruleType, UINT nameId, const wchar_t* descriptionPage)
    : CQelRule(ruleType, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_NONE),
      descriptionPath(g_pQelRulesApp->languageFolder + L"/qelvane/" + descriptionPage),
      m_nameId(nameId)
{
}

CQELSMRule::~CQELSMRule() = default;

const wchar_t* CQELSMRule::GetDescriptionPath() const
{
    return descriptionPath.GetString();
}

void CQELSMRule::updateRule(LONG lengthUnit, LONG angleUnit)
{
    g_pQelRulesApp->lengthUnit = lengthUnit;
    g_pQelRulesApp->angleUnit = angleUnit;
    const CString name = g_pQelRulesApp->LoadText(m_nameId);
    if (!name.IsEmpty())
        m_name = name;
}

void CQELSMRule::ReplaceParameters(std::initializer_list<std::pair<LONG, QelOperator_e>> parameters)
{
    for (int i = m_paramArray.GetSize() - 1; i >= 0; --i)
    {
        delete m_paramArray[i];
        m_paramArray.RemoveAt(i);
    }
    for (const auto& [nameId, limitOperator] : parameters)
        m_paramArray.Add(
            CreateParamStorageObject(Type_Double, nameId, limitOperator, QelParam_Value, false));
}

void CQELSMRule::SetFirstValue(CQelParameter<double>& parameter, double value)
{
    if (parameter.m_values.GetSize() > 0)
        parameter.m_values[0] = value;
    else
        parameter.m_values.Add(value);
}

LONG CQELSMRule::CheckedDocument(const QELDocument* document, const QELResultSet* resultSet,
                                 LONG otherProcessCode, const QELSMDocument*& sheetMetal) const
{
    sheetMetal = nullptr;
    if (!document || !resultSet)
        return -5;
    const auto* sheetMetalDocument = dynamic_cast<const QELSMDocument*>(document);
    if (!sheetMetalDocument)
        return otherProcessCode;
    if (!m_active)
        return -3;
    if (!sheetMetalDocument->isValid())
        return -4;
    sheetMetal = sheetMetalDocument;
    return 0;
}
