/*
 * Holds what sheet metal rules share: the description path, the reloading of name and units, and
 * the checks that precede a run. The application object must exist before a rule is constructed,
 * because the constructor reads the language folder from it.
 */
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
    // A name that can't be loaded leaves the previous one in place.
    if (!name.IsEmpty())
        m_name = name;
}

// The order decides which code wins: an inactive rule given a foreign document returns
// otherProcessCode, not -3. The output stays null unless the result is 0.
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
