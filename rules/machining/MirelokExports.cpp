#include "MirelokExports.h"

#include "BlindBoreReliefRule.h"
#include "GdtToleranceRule.h"
#include "HoleBottomRule.h"
#include "HoleEntryExitRule.h"
#include "HoleRatioRule.h"
#include "MaxDrillSize.h"
#include "PartialHoleOnBoundaryRule.h"
#include "TurnAspectRatioRule.h"
#include "TurnCastPartRule.h"
#include "TurnCornerRadiusRule.h"

#include <CQelRulesApp.h>

#include <algorithm>

namespace
{
constexpr int kMaxDecimals = 15;

// The rule class of an id; null for an id the library has no class for.
CQelRule* CreateRule(int ruleId)
{
    switch (ruleId)
    {
    case QEL_HOLE_RATIO:
        return new HoleRatioRule(QEL_HOLE_RATIO);
    case QEL_HOLE_BOTTOM:
        return new HoleBottomRule(QEL_HOLE_BOTTOM);
    case QEL_HOLE_ENTRY_EXIT:
        return new HoleEntryExitRule(QEL_HOLE_ENTRY_EXIT);
    case QEL_PARTIAL_HOLE:
        return new PartialHoleOnBoundaryRule(QEL_PARTIAL_HOLE);
    case QEL_TURN_ASPECT_RATIO:
        return new TurnAspectRatioRule(QEL_TURN_ASPECT_RATIO);
    case QEL_TURN_MIN_CORNER_RADIUS:
        return new TurnCornerRadiusRule(QEL_TURN_MIN_CORNER_RADIUS);
    case QEL_TURN_BORE_RELIEF:
        return new BlindBoreReliefRule(QEL_TURN_BORE_RELIEF);
    case QEL_TURN_CAST_PARTS:
        return new TurnCastPartRule(QEL_TURN_CAST_PARTS);
    case QEL_GENERIC_TOL:
        return new GdtToleranceRule(QEL_GENERIC_TOL);
    default:
        return nullptr;
    }
}

// Hands the first value to the setter of a rule with one limit; -1 without values or for
// an object of the id that is not this library's rule class.
template <class Rule>
int SetLimit(CQelRule* rule, const double* values, LONG lengthUnit, LONG angleUnit)
{
    auto* limitRule = dynamic_cast<Rule*>(rule);
    if (!limitRule || !values)
        return -1;
    limitRule->SetValue(values[0], lengthUnit, angleUnit);
    return 0;
}

// The linear and the angular limit; -1 when fewer than the two values are given.
int SetToleranceLimits(CQelRule* rule, int count, const double* values, LONG lengthUnit,
                       LONG angleUnit)
{
    auto* toleranceRule = dynamic_cast<GdtToleranceRule*>(rule);
    if (!toleranceRule || !values || count < 2)
        return -1;
    toleranceRule->SetValue(values[0], values[1], lengthUnit, angleUnit);
    return 0;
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

    int setRule(CQelRule** rule, int count, double* values, LONG lengthUnit, LONG angleUnit)
    {
        if (!rule || !*rule)
            return -1;
        switch ((*rule)->m_ruleType)
        {
        case QEL_HOLE_RATIO:
            return SetLimit<HoleRatioRule>(*rule, values, lengthUnit, angleUnit);
        case QEL_PARTIAL_HOLE:
            return SetLimit<PartialHoleOnBoundaryRule>(*rule, values, lengthUnit, angleUnit);
        case QEL_TURN_MIN_CORNER_RADIUS:
            return SetLimit<TurnCornerRadiusRule>(*rule, values, lengthUnit, angleUnit);
        case QEL_TURN_BORE_RELIEF:
            return SetLimit<BlindBoreReliefRule>(*rule, values, lengthUnit, angleUnit);
        case QEL_GENERIC_TOL:
            return SetToleranceLimits(*rule, count, values, lengthUnit, angleUnit);
        default:
            return 0;
        }
    }

    int setDecPlaces(int lengthDecimals, int angleDecimals)
    {
        g_pQelRulesApp->lengthDecimals = std::clamp(lengthDecimals, 0, kMaxDecimals);
        g_pQelRulesApp->angleDecimals = std::clamp(angleDecimals, 0, kMaxDecimals);
        return 0;
    }

    int setMaxDrillSize(double diameter)
    {
        MaxDrillSize = diameter > 0.0 ? diameter : kDefaultMaxDrillSize;
        return 0;
    }

    int SetDrillParameters(CQelRule** /*rule*/, CString* /*parameters*/)
    {
        return 0;
    }
}
