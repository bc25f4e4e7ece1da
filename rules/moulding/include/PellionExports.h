// The plain exports through which the rule engine drives the moulding rule library. It has
// no maximum drill size and no drill parameters, so the engine skips those two.
#pragma once

#include "PellionApi.h"

#include <CQelRule.h>

extern "C"
{
    // Makes the rule of an id; 0 with the new rule, -1 with null for an unknown id.
    PELLION_API int getRule(int ruleId, CQelRule** rule);
    // Hands a rule its user limit, values[0] in the document's length unit; -1 for a null
    // rule, no values or a count of 0, 0 for a rule without a limit.
    PELLION_API int setRule(CQelRule** rule, int count, double* values, LONG lengthUnit,
                            LONG angleUnit);
    // Decimal places of lengths and angles in later finding messages, each kept within 0..15.
    PELLION_API int setDecPlaces(int lengthDecimals, int angleDecimals);
}
