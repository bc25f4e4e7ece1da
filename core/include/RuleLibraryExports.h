// The plain functions a rule library exports, as the rule engine binds them by
// name (GetProcAddress). Every rule library and the engine share these exact
// types: a call through another function type is undefined.
#pragma once

#include "CQelRule.h"

#include <afx.h>

using GetRuleFunction = int (*)(int ruleType, CQelRule** rule);
using SetRuleFunction = int (*)(CQelRule** rule, int count, double* values, LONG lengthUnit,
                                LONG angleUnit);
using SetDecPlacesFunction = int (*)(int lengthDecimals, int angleDecimals);
using SetMaxDrillSizeFunction = int (*)(double size);
using SetDrillParametersFunction = int (*)(CQelRule** rule, CString* parameters);
