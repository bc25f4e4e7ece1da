// The plain exports through which the rule engine drives the sheet-metal rule library.
#pragma once

#include "SebrantApi.h"

#include <CQelRule.h>

extern "C"
{
    // Makes the rule of an id (5001 to 5007); 0 with the new rule, -1 with null otherwise.
    SEBRANT_API int getRule(int ruleId, CQelRule** rule);
    // Hands a rule its user limit, the first of the values: -1 for a null rule or without a
    // value, else 0 (the standard drill rule has no limit and is left as it is).
    SEBRANT_API int setRule(CQelRule** rule, int count, double* values, LONG lengthUnit,
                            LONG angleUnit);
    // Decimal places of lengths and angles in later finding messages, each kept within 0..15.
    SEBRANT_API int setDecPlaces(int lengthDecimals, int angleDecimals);
    // Largest hole diameter examined, in metres; a value that is not positive selects 0.045.
    SEBRANT_API int setMaxDrillSize(double diameter);
    // Hands the standard drill rule its four texts (size system, unit mode, size tolerance,
    // tolerance unit); other rules are left alone.
    SEBRANT_API int SetDrillParameters(CQelRule** rule, CString* parameters);
}
