/*
 * Lists the rules this library offers, pairing each rule's code with functions to make and set it;
 * the returned span views static data and never expires.
 */
#include "PellionRuleTable.h"

#include "CQELIMMaximumWallThicknessRule.h"
#include "CQELIMMinimumWallThicknessRule.h"

namespace
{
using ruletable::Make;
using ruletable::SetFirstValue;

constexpr RuleTableRow kRules[] = {
    {QEL_IM_MINIMUM_WALL_THICKNESS, Make<CQELIMMinimumWallThicknessRule>,
     SetFirstValue<CQELIMMinimumWallThicknessRule>},
    {QEL_IM_MAXIMUM_WALL_THICKNESS, Make<CQELIMMaximumWallThicknessRule>,
     SetFirstValue<CQELIMMaximumWallThicknessRule>},
};
} // namespace

std::span<const RuleTableRow> PellionRules()
{
    return kRules;
}
