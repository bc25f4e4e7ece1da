// The rules of the machining rule library: how each rule id is made and how its user limit
// reaches it. getRule and setRule read only this table, so a new rule is one row.
#pragma once

#include <CQelRule.h>

struct MirelokRuleTableRow
{
    QELRuleType_e ruleType;
    // A new rule object of the id.
    CQelRule* (*make)(QELRuleType_e ruleType);
    // Hands the rule the values of setRule; null for a rule without a limit. -1 when the
    // values do not fit the rule.
    int (*setLimit)(CQelRule& rule, int count, const double* values, LONG lengthUnit,
                    LONG angleUnit);
};

// The row of a rule id; null for an id the library has no rule for.
const MirelokRuleTableRow* FindMirelokRule(int ruleId);
