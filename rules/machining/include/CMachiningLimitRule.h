// Base of the machining rules with one limit.
#pragma once

#include "CMachiningRule.h"

#include <CLimitRule.h>

class MIRELOK_API CMachiningLimitRule : public CLimitRule<CMachiningRule>
{
protected:
    CMachiningLimitRule(QELRuleType_e ruleType, UINT nameId, const wchar_t* descriptionPage,
                        const Limit& limit)
        : CLimitRule(limit, ruleType, nameId, descriptionPage)
    {
    }
};
