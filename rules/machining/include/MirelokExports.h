// The plain exports through which the rule engine drives the machining rule library.
#pragma once

#include "MirelokApi.h"

#include <CQelRule.h>

extern "C"
{
    // Makes the rule of an id; 0 with the new rule, -1 with null for an unknown id.
    MIRELOK_API int getRule(int ruleId, CQelRule** rule);
    // Hands a rule its user limit; -1 for a null rule, else 0.
    MIRELOK_API int setRule(CQelRule** rule, int count, double* values, LONG lengthUnit,
                            LONG angleUnit);
    // Decimal places of lengths and angles in later finding messages, each kept within 0..15.
    MIRELOK_API int setDecPlaces(int lengthDecimals, int angleDecimals);
    // Largest hole diameter examined, in metres; a value that is not positive selects 0.045.
    MIRELOK_API int setMaxDrillSize(double diameter);
    // Hands the standard drill rule its four size-table texts; other rules are left alone.
    MIRELOK_API int SetDrillParameters(CQelRule** rule, CString* parameters);
}
