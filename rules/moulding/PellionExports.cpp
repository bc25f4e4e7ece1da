#include "PellionExports.h"

#include "PellionRuleTable.h"

#include <CQelRulesApp.h>

#include <algorithm>

namespace
{
constexpr int kMaxDecimals = 15;
} // namespace

extern "C"
{

    int getRule(int ruleId, CQelRule** rule)
    {
        if (!rule)
            return -1;
        const PellionRuleTableRow* row = FindPellionRule(ruleId);
        *rule = row ? row->make(row->ruleType) : nullptr;
        return *rule ? 0 : -1;
    }

    // A rule of another library is left alone and gives 0.
    int setRule(CQelRule** rule, int count, double* values, LONG lengthUnit, LONG angleUnit)
    {
        if (!rule || !*rule || count < 1 || !values)
            return -1;
        const PellionRuleTableRow* row = FindPellionRule((*rule)->m_ruleType);
        return row ? row->setLimit(**rule, values, lengthUnit, angleUnit) : 0;
    }

    int setDecPlaces(int lengthDecimals, int angleDecimals)
    {
        g_pQelRulesApp->lengthDecimals = std::clamp(lengthDecimals, 0, kMaxDecimals);
        g_pQelRulesApp->angleDecimals = std::clamp(angleDecimals, 0, kMaxDecimals);
        return 0;
    }
}
