/*
 * Creates rules and sets their limits through a table searched by rule type, where the first
 * matching row supplies the functions; it also stores the decimal places used for formatting.
 */
#include "RuleTable.h"

#include "CQelRulesApp.h"

#include <algorithm>

namespace
{
constexpr int kMaxDecimals = 15;

const RuleTableRow* FindRow(std::span<const RuleTableRow> rules, int ruleId)
{
    const auto row = std::ranges::find(rules, ruleId, &RuleTableRow::ruleType);
    return row == rules.end() ? nullptr : &*row;
}
} // namespace

int GetRuleFromTable(std::span<const RuleTableRow> rules, int ruleId, CQelRule** rule)
{
    if (!rule)
        return -1;
    // An id without a row and a make that yields null end alike: *rule is null and the result is
    // -1.
    const RuleTableRow* row = FindRow(rules, ruleId);
    *rule = row ? row->make(row->ruleType) : nullptr;
    return *rule ? 0 : -1;
}

int SetRuleFromTable(std::span<const RuleTableRow> rules, CQelRule** rule, int count,
                     double* values, LONG lengthUnit, LONG angleUnit)
{
    if (!rule || !*rule)
        return -1;
    const RuleTableRow* row = FindRow(rules, (*rule)->m_ruleType);
    // A rule without a row or a setter has no limit to set, which counts as success.
    if (!row || !row->setLimit)
        return 0;
    return row->setLimit(**rule, count, values, lengthUnit, angleUnit);
}

int SetDecimalPlaces(int lengthDecimals, int angleDecimals)
{
    // Out-of-range places are clamped: 20 becomes 15 and -1 becomes 0.
    g_pQelRulesApp->lengthDecimals = std::clamp(lengthDecimals, 0, kMaxDecimals);
    g_pQelRulesApp->angleDecimals = std::clamp(angleDecimals, 0, kMaxDecimals);
    return 0;
}
