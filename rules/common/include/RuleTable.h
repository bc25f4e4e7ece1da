// The rules of a rule library: how each rule id is made and how its user limit reaches
// it. A library's getRule and setRule read only its table, so a new rule is one row.
#pragma once

#include <CQelRule.h>

#include <span>

struct RuleTableRow
{
    QELRuleType_e ruleType;
    // A new rule object of the id.
    CQelRule* (*make)(QELRuleType_e ruleType);
    // Hands the rule the values of setRule; null for a rule without a limit. -1 when the
    // values do not fit the rule.
    int (*setLimit)(CQelRule& rule, int count, const double* values, LONG lengthUnit,
                    LONG angleUnit);
};

namespace ruletable
{
template <class Rule>
CQelRule* Make(QELRuleType_e ruleType)
{
    return new Rule(ruleType);
}

// Hands the first value to the setter of a rule with one limit; -1 without a value or for
// an object of the id that is not of the rule's class.
template <class Rule>
int SetFirstValue(CQelRule& rule, int count, const double* values, LONG lengthUnit, LONG angleUnit)
{
    auto* limitRule = dynamic_cast<Rule*>(&rule);
    if (!limitRule || !values || count < 1)
        return -1;
    limitRule->SetValue(values[0], lengthUnit, angleUnit);
    return 0;
}
} // namespace ruletable

// getRule over a library's table: 0 and a new rule, or -1 for an id it has no rule for.
int GetRuleFromTable(std::span<const RuleTableRow> rules, int ruleId, CQelRule** rule);
// setRule over a library's table: a rule of another library or without a limit is left
// alone and gives 0.
int SetRuleFromTable(std::span<const RuleTableRow> rules, CQelRule** rule, int count,
                     double* values, LONG lengthUnit, LONG angleUnit);
// setDecPlaces: the decimals of lengths and angles in later finding messages, clamped to
// what a format can hold.
int SetDecimalPlaces(int lengthDecimals, int angleDecimals);
