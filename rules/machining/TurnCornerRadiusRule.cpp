/*
 * Checks the radius of each circular arc in the profiles of turned features against one limit.
 * Examine walks the feature types and hands each feature to CheckTurnFeatureArcs, which makes one
 * finding for each failing arc. Radii and limit are compared in metres, and the finding converts
 * them for display.
 */
#include "TurnCornerRadiusRule.h"

#include "FeaturesOf.h"
#include "TurnCornerRadiusResult.h"
#include "TurnProfile.h"

#include <CUnitConvertor.h>
#include <MOD_CURVE.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>

namespace
{
constexpr UINT kNameId = 20;
constexpr CMachiningLimitRule::Limit kRadiusLimit = {21, QelOp_AtLeast, 0.5};
constexpr int kTurnFeatureTypes[] = {24, 25, 26, 27, 22, 23, 21, 19, 20, 17};
constexpr int kLengthKind = 1;
constexpr LONG kMetres = 2;

// The radius of the arc's circle; 0 when the kernel cannot give it.
double RadiusOf(const FRProfileSegment& arc)
{
    FRPosition centre;
    FRUnitVector normal;
    double radius = 0.0;
    // The centre and normal are needed only to make the call; the radius alone is used.
    MOD_CURVE(arc.GetCurve()).getCircleParams(centre, normal, radius);
    return radius;
}
} // namespace

TurnCornerRadiusRule::TurnCornerRadiusRule(QELRuleType_e ruleType)
    : CMachiningLimitRule(ruleType, kNameId, L"turncornerradiusrule.html", kRadiusLimit)
{
}

TurnCornerRadiusRule::~TurnCornerRadiusRule() = default;

// Converts from the given length unit to metres, the unit in which the finding expects its values:
// 0.5 millimetres become 0.0005. TurnCornerRadiusResult converts the opposite way, so the two must
// keep the same base unit.
double TurnCornerRadiusRule::ToRuleUnit(double value, LONG lengthUnit) const
{
    return CUnitConvertor().ConversionFromOneUnitToAnother(value, kLengthKind, lengthUnit, kMetres);
}

void TurnCornerRadiusRule::Examine(const QELMTDocument& document, QELResultSet& results) const
{
    for (const int type : kTurnFeatureTypes)
    {
        const std::vector<const CMfgFeature*>& features = document.getFeatures(type);
        for (const CMfgTurnFeature* feature : FeaturesOf<CMfgTurnFeature>(features))
            CheckTurnFeatureArcs(*feature, document, results);
    }
}

void TurnCornerRadiusRule::CheckTurnFeatureArcs(const CMfgTurnFeature& feature,
                                                const QELMTDocument& document,
                                                QELResultSet& results) const
{
    // Keeps the segments alive while their curves and faces are looked up.
    const TurnProfile profile(feature);
    for (int i = 0; i < profile.count(); ++i)
    {
        const FRProfileSegment* segment = profile.at(i);
        if (!segment || segment->GetCurveType() != FR_CURVE_CIRCULAR_ARC)
            continue;
        const double radius = RadiusOf(*segment);
        // The limit goes along in the same unit as the radius, because the finding converts both
        // alike.
        if (!PassesLimit(radius))
            results.add(
                new TurnCornerRadiusResult(document.getProfileFaces(segment), radius, limitValue));
    }
}
