/*
 * Gives machining rules their description page, translated name, unit codes and the checks before
 * a run. It works through g_pQelRulesApp, which must be set before a rule is constructed.
 */
#include "CMachiningRuleBase.h"

#include <CQelRulesApp.h>
#include <QELMTDocument.h>

CMachiningRuleBase::CMachiningRuleBase(QELRuleType_e ruleType, UINT nameId,
                                       const wchar_t* descriptionPage)
    : CQelRule(ruleType, 0, QEL_RULE_STATUS_NONE, QEL_RULE_LIFE_STATUS_NONE, QEL_SEVERITY_NONE),
      descriptionPath(g_pQelRulesApp->languageFolder + L"/qelvane/" + descriptionPage),
      m_nameId(nameId)
{
}

CMachiningRuleBase::~CMachiningRuleBase() = default;

const wchar_t* CMachiningRuleBase::GetDescriptionPath() const
{
    return descriptionPath.GetString();
}

void CMachiningRuleBase::updateRule(LONG lengthUnit, LONG angleUnit)
{
    StoreUnitCodes(lengthUnit, angleUnit);
    // A missing text loads as empty, and the rule then keeps the name it had.
    const CString name = g_pQelRulesApp->LoadText(m_nameId);
    if (!name.IsEmpty())
        m_name = name;
}

// The codes are library-wide, so the rule updated last sets them for the others too.
void CMachiningRuleBase::StoreUnitCodes(LONG lengthUnit, LONG angleUnit)
{
    g_pQelRulesApp->lengthUnit = lengthUnit;
    g_pQelRulesApp->angleUnit = angleUnit;
}

// Gives -5 for a null pointer, -4 for another kind of document or an invalid one, and -3 for an
// inactive rule; machining is set only with 0.
LONG CMachiningRuleBase::CheckedDocument(const QELDocument* document, const QELResultSet* resultSet,
                                         const QELMTDocument*& machining) const
{
    machining = nullptr;
    if (!document || !resultSet)
        return -5;
    const auto* machiningDocument = dynamic_cast<const QELMTDocument*>(document);
    if (!machiningDocument)
        return -4;
    if (!m_active)
        return -3;
    if (!machiningDocument->isValid())
        return -4;
    machining = machiningDocument;
    return 0;
}
