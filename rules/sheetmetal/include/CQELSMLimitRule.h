// Base of the sheet-metal rules with one limit (5001 to 5006).
#pragma once

#include "CQELSMRule.h"

#include <CLimitRule.h>

class SEBRANT_API CQELSMLimitRule : public CLimitRule<CQELSMRule>
{
public:
    ~CQELSMLimitRule() override;

    // The checks of CheckedDocument, then the rule's examination; 0 when it ran.
    LONG execute(const QELDocument*& document, QELResultSet*& resultSet) const override;
    // The sheet-metal rules take nothing from another rule.
    bool UpdateRule(CQelRule* other) override;

protected:
    CQELSMLimitRule(QELRuleType_e ruleType, UINT nameId, const wchar_t* descriptionPage,
                    const Limit& limit, LONG otherProcessCode = -4);

    // Adds the rule's entries for the features of a valid sheet-metal document.
    virtual void Examine(const QELSMDocument& document, QELResultSet& results) const = 0;

private:
    LONG m_otherProcessCode;
};
