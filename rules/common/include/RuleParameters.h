// The double parameters of a rule's parameter list, as the rule libraries build and fill them.
#pragma once

#include <CQelRule.h>

#include <initializer_list>
#include <utility>

// Replaces the rule's parameter list by double parameters of these name ids and operators.
void ReplaceDoubleParameters(CQelRule& rule,
                             std::initializer_list<std::pair<LONG, QelOperator_e>> parameters);
// Writes the parameter's first value in place, or adds it to an empty list.
void SetFirstValue(CQelParameter<double>& parameter, double value);
