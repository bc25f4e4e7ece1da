#include "MirelokExports.h"

#include "MaxDrillSize.h"
#include "MirelokRuleTable.h"
#include "StandardDrillRule.h"

#include <CQelRulesApp.h>
#include <RuleLibraryExports.h>

#include <algorithm>
#include <type_traits>

static_assert(std::is_same_v<decltype(&getRule), GetRuleFunction>);
static_assert(std::is_same_v<decltype(&setRule), SetRuleFunction>);
static_assert(std::is_same_v<decltype(&setDecPlaces), SetDecPlacesFunction>);
static_assert(std::is_same_v<decltype(&setMaxDrillSize), SetMaxDrillSizeFunction>);
static_assert(std::is_same_v<decltype(&SetDrillParameters), SetDrillParametersFunction>);

namespace
{
constexpr int kMaxDecimals = 15;
} // namespace

extern "C"
{

    int getRule(int ruleId, CQelRule** rule)
    {
        if (!rule)
            return -1;
        const MirelokRuleTableRow* row = FindMirelokRule(ruleId);
        *rule = row ? row->make(row->ruleType) : nullptr;
        return *rule ? 0 : -1;
    }

    // A rule without a limit is left alone and gives 0.
    int setRule(CQelRule** rule, int count, double* values, LONG lengthUnit, LONG angleUnit)
    {
        if (!rule || !*rule)
            return -1;
        const MirelokRuleTableRow* row = FindMirelokRule((*rule)->m_ruleType);
        if (!row || !row->setLimit)
            return 0;
        return row->setLimit(**rule, count, values, lengthUnit, angleUnit);
    }

    int setDecPlaces(int lengthDecimals, int angleDecimals)
    {
        g_pQelRulesApp->lengthDecimals = std::clamp(lengthDecimals, 0, kMaxDecimals);
        g_pQelRulesApp->angleDecimals = std::clamp(angleDecimals, 0, kMaxDecimals);
        return 0;
    }

    int setMaxDrillSize(double diameter)
    {
        MaxDrillSize = diameter > 0.0 ? diameter : kDefaultMaxDrillSize;
        return 0;
    }

    int SetDrillParameters(CQelRule** rule, CString* parameters)
    {
        if (!rule || !parameters)
            return 0;
        if (auto* drillRule = dynamic_cast<StandardDrillRule*>(*rule);
            drillRule && drillRule->m_ruleType == QEL_HOLE_STD_DRILL_SIZE)
            drillRule->SetDrillStrings(parameters);
        return 0;
    }
}
