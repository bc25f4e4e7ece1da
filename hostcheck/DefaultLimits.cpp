#include "DefaultLimits.h"

#include <CUnitConvertor.h>
#include <RuleEngine.h>

namespace qelvane::hostcheck
{
namespace
{
constexpr int kLengthKind = 1;
constexpr int kAngleKind = 2;
constexpr LONG kMillimetres = voLengthMillimetre;
constexpr LONG kDegrees = voAngleDegrees;

constexpr double kHoleDepthToDiameter = 2.75;
constexpr double kHoleAreaInsidePercent = 75.0;
constexpr double kToolDepthToDiameter = 3.0;
constexpr double kMinCornerRadiusMm = 0.5;
constexpr double kBoreReliefPercent = 25.0;
constexpr double kLinearToleranceMm = 0.25;
constexpr double kAngularToleranceDegrees = 1.0;
constexpr double kHoleDiameterToThickness = 1.0;
constexpr double kSimpleHoleToEdgeToThickness = 4.0;
constexpr double kCounterSinkToEdgeToThickness = 4.0;
constexpr double kCounterSinkSpacingToThickness = 8.0;
constexpr double kSimpleHoleSpacingToThickness = 8.0;
constexpr double kMinBendRadiusMm = 5.0;
constexpr double kMinWallThicknessMm = 2.0;
constexpr double kMaxWallThicknessMm = 3.0;
constexpr double kDrillSizeToleranceMm = 0.01;
} // namespace

void DefaultDrillParameters(CString (&parameters)[4])
{
    parameters[0] = L"Metric Unit";
    parameters[1] = L"DocumentUnit";
    parameters[2].Format(L"%lf", kDrillSizeToleranceMm);
    parameters[3] = L"mm";
}

void SetDefaultLimits(RuleEngine& engine, QELPartType_e partType, const DocumentUnits& units)
{
    const CUnitConvertor convertor;
    const LONG lu = units.lengthUnit;
    const LONG au = units.angleUnit;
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
    default:
        engine.SetHoleRatioRuleValue(kHoleDepthToDiameter, lu, au);
        engine.SetHoleAreaInsidePartValue(kHoleAreaInsidePercent, lu, au);
        engine.SetDepthToAreaValue(kToolDepthToDiameter, lu, au);
        engine.SetMinCornerRadValue(length(kMinCornerRadiusMm), lu, au);
        engine.SetBoreReliefValue(kBoreReliefPercent, lu, au);
        engine.SetTolValue(length(kLinearToleranceMm), angle(kAngularToleranceDegrees), lu, au);
        break;
    }
}
} // namespace qelvane::hostcheck
