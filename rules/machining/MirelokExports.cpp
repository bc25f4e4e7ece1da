#include "MirelokExports.h"

#include "MaxDrillSize.h"

#include <CQelRulesApp.h>

#include <algorithm>

namespace
{
constexpr int MaxDecimals = 15;

// The rule class of an id; null for an id the library has no class for.
CQelRule* CreateRule(int ruleId)
{
    switch (ruleId)
    {
    default:
        return nullptr;
    }
}
} // namespace

extern "C"
{

    int getRule(int ruleId, CQelRule** rule)
    {
        if (!rule)
            return -1;
        *rule = CreateRule(ruleId);
        return *rule ? 0 : -1;
    }

    int setRule(CQelRule** rule, int /*count*/, double* /*values*/, LONG /*lengthUnit*/,
                LONG /*angleUnit*/)
    {
        if (!rule || !*rule)
            return -1;
        return 0;
    }

    int setDecPlaces(int lengthDecimals, int angleDecimals)
    {
        g_pQelRulesApp->lengthDecimals = std::clamp(lengthDecimals, 0, MaxDecimals);
        g_pQelRulesApp->angleDecimals = std::clamp(angleDecimals, 0, MaxDecimals);
        return 0;
    }

    int setMaxDrillSize(double diameter)
    {
        MaxDrillSize = diameter > 0.0 ? diameter : DefaultMaxDrillSize;
        return 0;
    }

    int SetDrillParameters(CQelRule** /*rule*/, CString* /*parameters*/)
    {
        return 0;
    }
}
