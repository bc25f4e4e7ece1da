/*
 * Checks that each hole's diameter is large enough for the sheet it is cut in, by default at least
 * one sheet thickness. Every measured hole adds one entry to the result set, null when it passes
 * and a ratio finding when it fails.
 */
#include "CQELSMHoleMinDaimeterRule.h"

#include "CQELSMRatioResult.h"
#include "FeatureTopology.h"
#include "SheetMetalLimits.h"

#include <QELResultSet.h>
#include <QELSMDocument.h>
#include <SMFRHole.h>

namespace
{
constexpr UINT kNameId = 71;
constexpr UINT kMessageId = 41;
constexpr CQELSMLimitRule::Limit kLimit = {36, QelOp_AtLeast, 1.0};
} // namespace

CQELSMHoleMinDaimeterRule::CQELSMHoleMinDaimeterRule(QELRuleType_e ruleType)
    : CQELSMLimitRule(ruleType, kNameId, L"MinimumDiameterrule.html", kLimit)
{
}

CQELSMHoleMinDaimeterRule::~CQELSMHoleMinDaimeterRule() = default;

// A hole whose body has no recorded thickness is passed over; the walk goes on.
void CQELSMHoleMinDaimeterRule::Examine(const QELSMDocument& document, QELResultSet& results) const
{
    std::vector<const SMFRFeature*> holes;
    document.GetFeatures(SMFR_HOLE, holes);
    for (const SMFRFeature* feature : holes)
    {
        const auto* hole = dynamic_cast<const SMFRHole*>(feature);
        if (!hole)
            continue;
        // An unknown thickness comes back as 0 and must not reach the division below.
        const double thickness = FeatureSheetThickness(hole, &document);
        if (IsNearZero(thickness))
            continue;
        // The radius is doubled because the limit applies to the diameter: radius 0.5 in a sheet 2
        // thick gives 0.5, which fails a limit of 1.
        const double ratio = 2.0 * hole->GetHoleRadius() / thickness;
        if (PassesLimit(ratio))
            results.add(nullptr);
        else
            results.add(new CQELSMRatioResult(
                kMessageId, QELSMDocument::GetLateralFeatureFaces(hole), ratio, limitValue));
    }
}
