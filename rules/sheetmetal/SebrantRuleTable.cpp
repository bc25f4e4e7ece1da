/*
 * Lists the sheet-metal rules as rows that pair a rule type with its factory and, for rules with
 * one limit, a setter for that value.
 */
#include "SebrantRuleTable.h"

#include "CQELSMCSHoleToCSHoleDistRule.h"
#include "CQELSMCSHoleToEdgeDistRule.h"
#include "CQELSMHoleMinDaimeterRule.h"
#include "CQELSMHoleToEdgeDistRule.h"
#include "CQELSMHoleToHoleDistRule.h"
#include "CQELSMMinBendRadiusRule.h"
#include "SMStandardDrillRule.h"

namespace
{
using ruletable::Make;
using ruletable::SetFirstValue;

template <class Rule>
constexpr RuleTableRow WithLimit(QELRuleType_e ruleType)
{
    return {ruleType, &Make<Rule>, &SetFirstValue<Rule>};
}

// The drill size row has a null setter because that rule has no single limit; its text settings
// arrive through SetDrillParameters.
constexpr RuleTableRow kRules[] = {
    WithLimit<CQELSMHoleMinDaimeterRule>(QEL_SM_HOLE_DIA_TCK_RATIO),
    WithLimit<CQELSMHoleToEdgeDistRule>(QEL_SM_SIMPLE_HOLE_PART_EDGE_DIST_TCK_RATIO),
    WithLimit<CQELSMCSHoleToEdgeDistRule>(QEL_SM_COUNTER_SINK_PART_EDGE_DIST_TCK_RATIO),
    WithLimit<CQELSMCSHoleToCSHoleDistRule>(QEL_SM_COUNTER_SINK_SPACING_TCK_RATIO),
    WithLimit<CQELSMHoleToHoleDistRule>(QEL_SM_SIMPLE_HOLE_SPACING_TCK_RATIO),
    WithLimit<CQELSMMinBendRadiusRule>(QEL_SM_MIN_BEND_RADIUS),
    {QEL_SM_HOLE_STD_DRILL_SIZE, &Make<SMStandardDrillRule>, nullptr},
};
} // namespace

// The span views static storage, so it stays valid after the call.
std::span<const RuleTableRow> SebrantRules()
{
    return kRules;
}
