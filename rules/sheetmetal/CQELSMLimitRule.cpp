/*
 * Runs a sheet metal rule that has one limit: execute checks its arguments and then hands them to
 * the derived rule's Examine.
 */
#include "CQELSMLimitRule.h"

CQELSMLimitRule::CQELSMLimitRule(QELRuleType_e ruleType, UINT nameId,
                                 const wchar_t* descriptionPage, const Limit& limit,
                                 LONG otherProcessCode)
    : CLimitRule(limit, ruleType, nameId, descriptionPage), m_otherProcessCode(otherProcessCode)
{
}

CQELSMLimitRule::~CQELSMLimitRule() = default;

LONG CQELSMLimitRule::execute(const QELDocument*& document, QELResultSet*& resultSet) const
{
    const QELSMDocument* sheetMetal = nullptr;
    if (const LONG code = CheckedDocument(document, resultSet, m_otherProcessCode, sheetMetal);
        code != 0)
        return code;
    // Both pointers are non-null here, since CheckedDocument returns 0 only then.
    Examine(*sheetMetal, *resultSet);
    return 0;
}

bool CQELSMLimitRule::UpdateRule(CQelRule* /*other*/)
{
    // Nothing is copied from the other rule, yet the call reports success.
    return true;
}
