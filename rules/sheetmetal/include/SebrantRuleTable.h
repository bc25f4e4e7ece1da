// The rules of the sheet-metal library: one entry per rule id, saying how the rule is made
// and how its user limit reaches it.
#pragma once

#include <CQelRule.h>

#include <span>

struct SebrantRuleEntry
{
    QELRuleType_e ruleId;
    // A new rule of the id.
    CQelRule* (*make)(QELRuleType_e ruleId);
    // Hands the rule its limit, the first value; -1 when the object is not of the rule's
    // class. Null for a rule without a limit.
    int (*setLimit)(CQelRule* rule, double value, LONG lengthUnit, LONG angleUnit);
};

std::span<const SebrantRuleEntry> SebrantRules();

// The entry of a rule id; null for an id the library has no rule for.
const SebrantRuleEntry* FindSebrantRule(int ruleId);
