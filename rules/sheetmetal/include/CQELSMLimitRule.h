// Base of the sheet-metal rules with one limit (5001 to 5006): a double parameter whose
// operator and first value the rule caches and checks against.
#pragma once

#include "CQELSMRule.h"

class SEBRANT_API CQELSMLimitRule : public CQELSMRule
{
public:
    struct Limit
    {
        LONG nameId;
        QelOperator_e limitOperator;
        double defaultValue;
    };

    ~CQELSMLimitRule() override;

    // Replaces the parameter list by the limit's parameter.
    void initializeParamStorage() override;
    // The checks of CheckedDocument, then the rule's examination; 0 when it ran.
    LONG execute(const QELDocument*& document, QELResultSet*& resultSet) const override;
    // The sheet-metal rules take nothing from another rule.
    bool UpdateRule(CQelRule* other) override;
    // Also resets the limit to its default, so a user's limit must come afterwards.
    void updateRule(LONG lengthUnit, LONG angleUnit) override;
    // Stores the value, in the rule's unit, as the limit; the operator stays. Nothing
    // changes when the parameter is missing.
    void SetValue(double value, LONG lengthUnit, LONG angleUnit);

    int limitOperator = 0;
    double limitValue = 0.0;

protected:
    CQELSMLimitRule(QELRuleType_e ruleType, UINT nameId, const wchar_t* descriptionPage,
                    const Limit& limit, LONG otherProcessCode = -4);

    // True when the measured value passes the cached limit.
    bool PassesLimit(double value) const;
    // A limit given in the length unit, in the unit the rule measures in; unchanged for a
    // ratio.
    virtual double ToRuleUnit(double value, LONG lengthUnit) const;
    // Adds the rule's entries for the features of a valid sheet-metal document.
    virtual void Examine(const QELSMDocument& document, QELResultSet& results) const = 0;

private:
    Limit m_limit;
    LONG m_otherProcessCode;
};
