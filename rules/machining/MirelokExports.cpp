/*
 * Gives a host C-linkage entry points that create a rule, fill in its values and set the
 * library-wide decimals and drill size. The rule calls go on to the shared table helpers with this
 * library's own table, while the drill size and the drill strings are handled here. The static
 * assertions stop the build when a signature drifts from the agreed function types.
 */
#include "MirelokExports.h"

#include "MaxDrillSize.h"
#include "MirelokRuleTable.h"
#include "StandardDrillRule.h"

#include <RuleLibraryExports.h>

#include <type_traits>

static_assert(std::is_same_v<decltype(&getRule), GetRuleFunction>);
static_assert(std::is_same_v<decltype(&setRule), SetRuleFunction>);
static_assert(std::is_same_v<decltype(&setDecPlaces), SetDecPlacesFunction>);
static_assert(std::is_same_v<decltype(&setMaxDrillSize), SetMaxDrillSizeFunction>);
static_assert(std::is_same_v<decltype(&SetDrillParameters), SetDrillParametersFunction>);

extern "C"
{

    int getRule(int ruleId, CQelRule** rule)
    {
        return GetRuleFromTable(MirelokRules(), ruleId, rule);
    }

    int setRule(CQelRule** rule, int count, double* values, LONG lengthUnit, LONG angleUnit)
    {
        return SetRuleFromTable(MirelokRules(), rule, count, values, lengthUnit, angleUnit);
    }

    int setDecPlaces(int lengthDecimals, int angleDecimals)
    {
        return SetDecimalPlaces(lengthDecimals, angleDecimals);
    }

    int setMaxDrillSize(double diameter)
    {
        // Zero, a negative number and NaN all fail the comparison, so each of them restores the
        // default.
        MaxDrillSize = diameter > 0.0 ? diameter : kDefaultMaxDrillSize;
        return 0;
    }

    int SetDrillParameters(CQelRule** rule, CString* parameters)
    {
        if (!rule || !parameters)
            return 0;
        // A null *rule just fails the cast. The rule type must match as well as the class, and
        // parameters must point to four strings, since SetDrillStrings reads indices 0 to 3.
        if (auto* drillRule = dynamic_cast<StandardDrillRule*>(*rule);
            drillRule && drillRule->m_ruleType == QEL_HOLE_STD_DRILL_SIZE)
            drillRule->SetDrillStrings(parameters);
        return 0;
    }
}
