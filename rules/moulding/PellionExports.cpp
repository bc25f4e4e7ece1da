#include "PellionExports.h"

#include "CQELIMMaximumWallThicknessRule.h"
#include "CQELIMMinimumWallThicknessRule.h"

#include <CQelRulesApp.h>

#include <algorithm>

namespace
{
constexpr int kMaxDecimals = 15;

template <class Rule>
CQelRule* MakeRule(QELRuleType_e ruleType)
{
    return new Rule(ruleType);
}

// Hands the first value to the rule's setter; -1 for an object of the id that is not this
// library's rule class.
template <class Rule>
int SetLimit(CQelRule* rule, const double* values, LONG lengthUnit, LONG angleUnit)
{
    auto* limitRule = dynamic_cast<Rule*>(rule);
    if (!limitRule)
        return -1;
    limitRule->SetValue(values[0], lengthUnit, angleUnit);
    return 0;
}

// The library's rules: how each is made and how its limit is set.
struct RuleRegistration
{
    QELRuleType_e ruleType;
    CQelRule* (*make)(QELRuleType_e);
    int (*setLimit)(CQelRule*, const double*, LONG, LONG);
};

constexpr RuleRegistration kRules[] = {
    {QEL_IM_MINIMUM_WALL_THICKNESS, MakeRule<CQELIMMinimumWallThicknessRule>,
     SetLimit<CQELIMMinimumWallThicknessRule>},
    {QEL_IM_MAXIMUM_WALL_THICKNESS, MakeRule<CQELIMMaximumWallThicknessRule>,
     SetLimit<CQELIMMaximumWallThicknessRule>},
};

const RuleRegistration* FindRule(int ruleType)
{
    for (const RuleRegistration& registration : kRules)
        if (registration.ruleType == ruleType)
            return &registration;
    return nullptr;
}
} // namespace

extern "C"
{

    int getRule(int ruleId, CQelRule** rule)
    {
        if (!rule)
            return -1;
        const RuleRegistration* registration = FindRule(ruleId);
        *rule = registration ? registration->make(registration->ruleType) : nullptr;
        return *rule ? 0 : -1;
    }

    int setRule(CQelRule** rule, int count, double* values, LONG lengthUnit, LONG angleUnit)
    {
        if (!rule || !*rule || count < 1 || !values)
            return -1;
        const RuleRegistration* registration = FindRule((*rule)->m_ruleType);
        return registration ? registration->setLimit(*rule, values, lengthUnit, angleUnit) : 0;
    }

    int setDecPlaces(int lengthDecimals, int angleDecimals)
    {
        g_pQelRulesApp->lengthDecimals = std::clamp(lengthDecimals, 0, kMaxDecimals);
        g_pQelRulesApp->angleDecimals = std::clamp(angleDecimals, 0, kMaxDecimals);
        return 0;
    }
}
