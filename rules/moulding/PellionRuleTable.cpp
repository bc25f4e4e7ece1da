#include "PellionRuleTable.h"

#include "CQELIMMaximumWallThicknessRule.h"
#include "CQELIMMinimumWallThicknessRule.h"

namespace
{
template <class Rule>
CQelRule* Make(QELRuleType_e ruleType)
{
    return new Rule(ruleType);
}

template <class Rule>
int SetFirstValue(CQelRule& rule, const double* values, LONG lengthUnit, LONG angleUnit)
{
    auto* limitRule = dynamic_cast<Rule*>(&rule);
    if (!limitRule)
        return -1;
    limitRule->SetValue(values[0], lengthUnit, angleUnit);
    return 0;
}

constexpr PellionRuleTableRow kRules[] = {
    {QEL_IM_MINIMUM_WALL_THICKNESS, Make<CQELIMMinimumWallThicknessRule>,
     SetFirstValue<CQELIMMinimumWallThicknessRule>},
    {QEL_IM_MAXIMUM_WALL_THICKNESS, Make<CQELIMMaximumWallThicknessRule>,
     SetFirstValue<CQELIMMaximumWallThicknessRule>},
};
} // namespace

const PellionRuleTableRow* FindPellionRule(int ruleId)
{
    for (const PellionRuleTableRow& row : kRules)
    {
        if (row.ruleType == ruleId)
            return &row;
    }
    return nullptr;
}
