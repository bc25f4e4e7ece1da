#include "SebrantExports.h"

#include "SMStandardDrillRule.h"
#include "SebrantRuleTable.h"
#include "SheetMetalLimits.h"

#include <CQelRulesApp.h>

#include <algorithm>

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
        *rule = nullptr;
        if (const SebrantRuleEntry* entry = FindSebrantRule(ruleId))
            *rule = entry->make(entry->ruleId);
        return *rule ? 0 : -1;
    }

    int setRule(CQelRule** rule, int count, double* values, LONG lengthUnit, LONG angleUnit)
    {
        if (!rule || !*rule || count < 1 || !values)
            return -1;
        const SebrantRuleEntry* entry = FindSebrantRule((*rule)->m_ruleType);
        if (!entry || !entry->setLimit)
            return 0;
        return entry->setLimit(*rule, values[0], lengthUnit, angleUnit);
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
        if (!rule || !*rule || !parameters || (*rule)->m_ruleType != QEL_SM_HOLE_STD_DRILL_SIZE)
            return 0;
        if (auto* drillRule = dynamic_cast<SMStandardDrillRule*>(*rule))
            drillRule->SetDrillParameters(parameters);
        return 0;
    }
}
