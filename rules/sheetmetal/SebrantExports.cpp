/*
 * C-linkage entry points of the rule library: rule lookup and setup go through the table from
 * SebrantRules, while the drill size limit and drill texts are set directly.
 */
#include "SebrantExports.h"

#include "SMStandardDrillRule.h"
#include "SebrantRuleTable.h"
#include "SheetMetalLimits.h"

extern "C"
{

    int getRule(int ruleId, CQelRule** rule)
    {
        return GetRuleFromTable(SebrantRules(), ruleId, rule);
    }

    int setRule(CQelRule** rule, int count, double* values, LONG lengthUnit, LONG angleUnit)
    {
        return SetRuleFromTable(SebrantRules(), rule, count, values, lengthUnit, angleUnit);
    }

    int setDecPlaces(int lengthDecimals, int angleDecimals)
    {
        return SetDecimalPlaces(lengthDecimals, angleDecimals);
    }

    // Zero or a negative diameter restores the default limit.
    int setMaxDrillSize(double diameter)
    {
        MaxDrillSize = diameter > 0.0 ? diameter : kDefaultMaxDrillSize;
        return 0;
    }

    // The parameters array must hold at least four strings, which the rule reads unchecked. The
    // result is 0 even when nothing was set.
    int SetDrillParameters(CQelRule** rule, CString* parameters)
    {
        if (!rule || !*rule || !parameters || (*rule)->m_ruleType != QEL_SM_HOLE_STD_DRILL_SIZE)
            return 0;
        if (auto* drillRule = dynamic_cast<SMStandardDrillRule*>(*rule))
            drillRule->SetDrillParameters(parameters);
        return 0;
    }
}
