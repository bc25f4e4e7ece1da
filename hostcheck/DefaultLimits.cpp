/*
 * Hands the rule engine its limits, which come from the rows of kRuleLimits, through the setters
 * for the part type. SetDefaultLimits brings lengths and the angle into the document's units on
 * the way, because the same unit codes go along with each value. DefaultDrillParameters is
 * independent of this and fills four drill texts by position.
 */
#include "DefaultLimits.h"

#include <CUnitConvertor.h>
#include <RuleEngine.h>
#include <RuleLimit.h>

namespace qelvane::hostcheck
{
namespace
{
constexpr int kLengthKind = 1;
constexpr int kAngleKind = 2;
constexpr LONG kMillimetres = voLengthMillimetre;
constexpr LONG kDegrees = voAngleDegrees;

// The add-in's own defaults, by their rows in its table of limits.
constexpr double kHoleDepthToDiameter = kRuleLimits[0].defaultValue;
// Rows are picked by number: moving a row in kRuleLimits still compiles but gives a limit another
// one's value. An index past the end does not compile, since these are constant expressions.
constexpr double kHoleAreaInsidePercent = kRuleLimits[1].defaultValue;
constexpr double kToolDepthToDiameter = kRuleLimits[2].defaultValue;
constexpr double kMinCornerRadiusMm = kRuleLimits[3].defaultValue;
constexpr double kBoreReliefPercent = kRuleLimits[4].defaultValue;
constexpr double kLinearToleranceMm = kRuleLimits[5].defaultValue;
constexpr double kAngularToleranceDegrees = kRuleLimits[kAngularToleranceLimit].defaultValue;
constexpr double kHoleDiameterToThickness = kRuleLimits[7].defaultValue;
constexpr double kSimpleHoleToEdgeToThickness = kRuleLimits[8].defaultValue;
constexpr double kCounterSinkToEdgeToThickness = kRuleLimits[9].defaultValue;
constexpr double kCounterSinkSpacingToThickness = kRuleLimits[10].defaultValue;
constexpr double kSimpleHoleSpacingToThickness = kRuleLimits[11].defaultValue;
constexpr double kMinBendRadiusMm = kRuleLimits[12].defaultValue;
constexpr double kMinWallThicknessMm = kRuleLimits[kMinimumWallLimit].defaultValue;
constexpr double kMaxWallThicknessMm = kRuleLimits[kMaximumWallLimit].defaultValue;
// Has no row in the table, unlike the values above.
constexpr double kDrillSizeToleranceMm = 0.01;
} // namespace

void DefaultDrillParameters(CString (&parameters)[4])
{
    parameters[0] = L"Metric Unit";
    parameters[1] = L"DocumentUnit";
    // %lf writes six decimals, so 0.01 becomes "0.010000"; the text is in millimetres whatever the
    // document's unit, matching the "mm" below.
    parameters[2].Format(L"%lf", kDrillSizeToleranceMm);
    parameters[3] = L"mm";
}

void SetDefaultLimits(RuleEngine& engine, QELPartType_e partType, const DocumentUnits& units)
{
    const CUnitConvertor convertor;
    const LONG lu = units.lengthUnit;
    const LONG au = units.angleUnit;
    // The setters are told the document's unit code, so a length passed without this conversion
    // would be a millimetre number labelled as, say, inches.
    const auto length = [&](double millimetres) {
        return convertor.ConversionFromOneUnitToAnother(millimetres, kLengthKind, kMillimetres, lu);
    };
    const auto angle = [&](double degrees)
    { return convertor.ConversionFromOneUnitToAnother(degrees, kAngleKind, kDegrees, au); };

    switch (partType)
    {
    case QEL_PART_SHEET_METAL:
        engine.SetHoleDiameterTckRatioRuleValue(kHoleDiameterToThickness, lu, au);
        engine.SetSimpleHolePartEdgeDistTckRatioRuleValue(kSimpleHoleToEdgeToThickness, lu, au);
        engine.SetCounterSinkPartEdgeDistTckRatioRuleValue(kCounterSinkToEdgeToThickness, lu, au);
        engine.SetCounterSinkSpacingTckRatioRuleValue(kCounterSinkSpacingToThickness, lu, au);
        engine.SetSimpleHoleSpacingTckRatioRuleValue(kSimpleHoleSpacingToThickness, lu, au);
        engine.SetMinBendRadiusValue(length(kMinBendRadiusMm), lu, au);
        break;
    case QEL_PART_INJECTION_MOULDED:
        engine.SetMinimumWallThicknessValue(length(kMinWallThicknessMm), lu, au);
        engine.SetMaximumWallThicknessValue(length(kMaxWallThicknessMm), lu, au);
        break;
    // Milled and turned parts both arrive here; a new part type would too unless it gets its own
    // case.
    default:
        engine.SetHoleRatioRuleValue(kHoleDepthToDiameter, lu, au);
        engine.SetHoleAreaInsidePartValue(kHoleAreaInsidePercent, lu, au);
        engine.SetDepthToAreaValue(kToolDepthToDiameter, lu, au);
        engine.SetMinCornerRadValue(length(kMinCornerRadiusMm), lu, au);
        engine.SetBoreReliefValue(kBoreReliefPercent, lu, au);
        // One setter takes both tolerances, so each needs its own conversion.
        engine.SetTolValue(length(kLinearToleranceMm), angle(kAngularToleranceDegrees), lu, au);
        break;
    }
}
} // namespace qelvane::hostcheck
