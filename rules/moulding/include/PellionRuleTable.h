// The rules of the moulding rule library: how each rule id is made and how its user limit
// reaches it. getRule and setRule read only this table, so a new rule is one row.
#pragma once

#include <CQelRule.h>

struct PellionRuleTableRow
{
    QELRuleType_e ruleType;
    // A new rule object of the id.
    CQelRule* (*make)(QELRuleType_e ruleType);
    // Hands the rule the first value of setRule, in the document's length unit; -1 for an
    // object of the id that is not this library's rule class.
    int (*setLimit)(CQelRule& rule, const double* values, LONG lengthUnit, LONG angleUnit);
};

// The row of a rule id; null for an id the library has no rule for.
const PellionRuleTableRow* FindPellionRule(int ruleId);
