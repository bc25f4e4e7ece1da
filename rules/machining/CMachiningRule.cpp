#include "CMachiningRule.h"

#include <CQelRulesApp.h>
#include <QELMTDocument.h>

CMachiningRule::CMachiningRule(QELRuleType_e ruleType, UINT nameId, const wchar_t* descriptionPage)
    : CQelRule(ruleType, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_NONE),
      descriptionPath(g_pQelRulesApp->languageFolder + L"/qelvane/" + descriptionPage),
      m_nameId(nameId)
{
}

CMachiningRule::~CMachiningRule() = default;

const wchar_t* CMachiningRule::GetDescriptionPath() const
{
    return descriptionPath.GetString();
}

LONG CMachiningRule::execute(const QELDocument*& document, QELResultSet*& resultSet) const
{
    if (!document || !resultSet)
        return -5;
    const auto* machiningDocument = dynamic_cast<const QELMTDocument*>(document);
    if (!machiningDocument)
        return -4;
    if (!m_active)
        return -3;
    if (!machiningDocument->isValid())
        return -4;
    Examine(*machiningDocument, *resultSet);
    return 0;
}

void CMachiningRule::updateRule(LONG lengthUnit, LONG angleUnit)
{
    g_pQelRulesApp->lengthUnit = lengthUnit;
    g_pQelRulesApp->angleUnit = angleUnit;
    const CString name = g_pQelRulesApp->LoadText(m_nameId);
    if (!name.IsEmpty())
        m_name = name;
}
