#include "SebrantRuleTable.h"

#include "CQELSMCSHoleToCSHoleDistRule.h"
#include "CQELSMCSHoleToEdgeDistRule.h"
#include "CQELSMHoleMinDaimeterRule.h"
#include "CQELSMHoleToEdgeDistRule.h"
#include "CQELSMHoleToHoleDistRule.h"
#include "CQELSMMinBendRadiusRule.h"
#include "SMStandardDrillRule.h"

#include <algorithm>

namespace
{
template <class Rule>
CQelRule* Make(QELRuleType_e ruleId)
{
    return new Rule(ruleId);
}

template <class Rule>
int SetLimit(CQelRule* rule, double value, LONG lengthUnit, LONG angleUnit)
{
    auto* limitRule = dynamic_cast<Rule*>(rule);
    if (!limitRule)
        return -1;
    limitRule->SetValue(value, lengthUnit, angleUnit);
    return 0;
}

template <class Rule>
constexpr SebrantRuleEntry WithLimit(QELRuleType_e ruleId)
{
    return {ruleId, &Make<Rule>, &SetLimit<Rule>};
}

constexpr SebrantRuleEntry kRules[] = {
    WithLimit<CQELSMHoleMinDaimeterRule>(QEL_SM_HOLE_DIA_TCK_RATIO),
    WithLimit<CQELSMHoleToEdgeDistRule>(QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO),
    WithLimit<CQELSMCSHoleToEdgeDistRule>(QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO),
    WithLimit<CQELSMCSHoleToCSHoleDistRule>(QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO),
    WithLimit<CQELSMHoleToHoleDistRule>(QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO),
    WithLimit<CQELSMMinBendRadiusRule>(QEL_SM_MIN_BEND_RADIUS),
    {QEL_SM_HOLE_STD_DRILL_SIZE, &Make<SMStandardDrillRule>, nullptr},
};
} // namespace

std::span<const SebrantRuleEntry> SebrantRules()
{
    return kRules;
}

const SebrantRuleEntry* FindSebrantRule(int ruleId)
{
    const auto* entry =
        std::find_if(std::begin(kRules), std::end(kRules),
                     [ruleId](const SebrantRuleEntry& rule) { return rule.ruleId == ruleId; });
    return entry == std::end(kRules) ? nullptr : entry;
}
