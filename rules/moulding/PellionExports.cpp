/*
 * Offers the moulding rules through functions with C linkage, which pass their arguments to shared
 * helpers, together with this library's rule table where rules are involved.
 */
#include "PellionExports.h"

#include "PellionRuleTable.h"

extern "C"
{

    int getRule(int ruleId, CQelRule** rule)
    {
        return GetRuleFromTable(PellionRules(), ruleId, rule);
    }

    int setRule(CQelRule** rule, int count, double* values, LONG lengthUnit, LONG angleUnit)
    {
        return SetRuleFromTable(PellionRules(), rule, count, values, lengthUnit, angleUnit);
    }

    int setDecPlaces(int lengthDecimals, int angleDecimals)
    {
        return SetDecimalPlaces(lengthDecimals, angleDecimals);
    }
}
