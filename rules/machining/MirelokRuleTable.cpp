/*
 * Ties each rule type of the library to the function that makes its rule and, where the caller may
 * give values, to the function that stores them. MirelokRules hands the table out as a view, which
 * the exported create and set calls pass to the shared table helpers. A null third entry marks a
 * rule that has no value setter here.
 */
#include "MirelokRuleTable.h"

#include "BlindBoreReliefRule.h"
#include "DeepPocketSlotRule.h"
#include "GdtToleranceRule.h"
#include "HoleBottomRule.h"
#include "HoleEntryExitRule.h"
#include "HoleRatioRule.h"
#include "HolesIntersectingCavityRule.h"
#include "MillNAccessibleFeatsRule.h"
#include "PartialHoleOnBoundaryRule.h"
#include "SharpCornerRule.h"
#include "StandardDrillRule.h"
#include "TopFilletRule.h"
#include "TurnAspectRatioRule.h"
#include "TurnCastPartRule.h"
#include "TurnCornerRadiusRule.h"

namespace
{
using ruletable::Make;
using ruletable::SetFirstValue;

// The linear and the angular limit; -1 when fewer than the two values are given.
int SetToleranceLimits(CQelRule& rule, int count, const double* values, LONG lengthUnit,
                       LONG angleUnit)
{
    // The cast keeps the setter from acting on a rule of another class. All tests come before the
    // store, so a call with one value changes nothing.
    auto* toleranceRule = dynamic_cast<GdtToleranceRule*>(&rule);
    if (!toleranceRule || !values || count < 2)
        return -1;
    // Values after the second are ignored.
    toleranceRule->SetValue(values[0], values[1], lengthUnit, angleUnit);
    return 0;
}

constexpr RuleTableRow kRules[] = {
    {QEL_HOLE_RATIO, Make<HoleRatioRule>, SetFirstValue<HoleRatioRule>},
    {QEL_HOLE_BOTTOM, Make<HoleBottomRule>, nullptr},
    {QEL_HOLE_STD_DRILL_SIZE, Make<StandardDrillRule>, nullptr},
    {QEL_HOLE_ENTRY_EXIT, Make<HoleEntryExitRule>, nullptr},
    {QEL_HOLE_INTERSECTING, Make<HolesIntersectingCavityRule>, nullptr},
    {QEL_PARTIAL_HOLE, Make<PartialHoleOnBoundaryRule>, SetFirstValue<PartialHoleOnBoundaryRule>},
    {QEL_MILL_SHARP_CORNER, Make<SharpCornerRule>, nullptr},
    {QEL_MILL_TOP_FILLET, Make<TopFilletRule>, nullptr},
    {QEL_MILL_DEEP_POCKET_SLOT, Make<DeepPocketSlotRule>, SetFirstValue<DeepPocketSlotRule>},
    {QEL_MILL_INACCESSIBLE_FEATS, Make<MillNAccessibleFeatsRule>, nullptr},
    {QEL_TURN_ASPECT_RATIO, Make<TurnAspectRatioRule>, nullptr},
    {QEL_TURN_MIN_CORNER_RADIUS, Make<TurnCornerRadiusRule>, SetFirstValue<TurnCornerRadiusRule>},
    {QEL_TURN_BORE_RELIEF, Make<BlindBoreReliefRule>, SetFirstValue<BlindBoreReliefRule>},
    {QEL_TURN_CAST_PARTS, Make<TurnCastPartRule>, nullptr},
    {QEL_GENERIC_TOL, Make<GdtToleranceRule>, SetToleranceLimits},
};
} // namespace

std::span<const RuleTableRow> MirelokRules()
{
    // The view stays valid for as long as the library is loaded, because the array it points to
    // has static storage.
    return kRules;
}
