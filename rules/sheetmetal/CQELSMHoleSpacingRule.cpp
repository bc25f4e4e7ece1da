/*
 * Checks the distance between pairs of holes of one feature type as a multiple of the first hole's
 * sheet thickness. Examine filters the holes by size, builds a HoleSpacingIndex over them and asks
 * it for the later partners of each hole, so a pair is met once, from its lower index. ExaminePair
 * then measures a pair and records a pass or a finding. The index is only a shortcut: where it
 * can't bound the distance, every partner is measured.
 */
#include "CQELSMHoleSpacingRule.h"

#include "CQELSMRatioResult.h"
#include "FeatureTopology.h"
#include "HoleSpacingIndex.h"
#include "HoleUtils.h"
#include "SheetMetalLimits.h"

#include <QELResultSet.h>
#include <QELSMDocument.h>
#include <SMFRHole.h>

#include <cmath>

CQELSMHoleSpacingRule::CQELSMHoleSpacingRule(QELRuleType_e ruleType, UINT nameId,
                                             const wchar_t* descriptionPage, const Limit& limit,
                                             SMFRFeatureType holeType, UINT messageId)
    : CQELSMLimitRule(ruleType, nameId, descriptionPage, limit), m_holeType(holeType),
      m_messageId(messageId)
{
}

CQELSMHoleSpacingRule::~CQELSMHoleSpacingRule() = default;

// Pairs are measured through an index of the holes by face: with the "at least" operator a
// pair whose axes lie far apart passes, so only near pairs are measured and the rest are
// counted as passing. A first hole whose body has no recorded thickness is passed over.
void CQELSMHoleSpacingRule::Examine(const QELSMDocument& document, QELResultSet& results) const
{
    std::vector<const SMFRFeature*> features;
    document.GetFeatures(m_holeType, features);
    std::vector<const SMFRHole*> holes(features.size(), nullptr);
    for (std::size_t i = 0; i < features.size(); ++i)
    {
        const auto* hole = dynamic_cast<const SMFRHole*>(features[i]);
        // Rejected holes leave a null slot, which the index and the loop below both skip.
        if (hole && !ExceedsMaxDrillSize(2.0 * SizeRadius(*hole)))
            holes[i] = hole;
    }
    HoleSpacingIndex index(holes);
    const HoleUtils holeUtils;
    // With another operator a distant pair could fail, and an infinite limit gives no finite
    // search distance, so both cases measure every partner.
    const bool farPairsPass = limitOperator == QelOp_AtLeast && std::isfinite(limitValue);
    std::vector<int> near;
    for (int i = 0; i < static_cast<int>(holes.size()); ++i)
    {
        const SMFRHole* first = holes[i];
        if (!first)
            continue;
        const MOD_FACE start(first->GetStartSupportFace());
        if (start.isNULL() || start.analytic_type() != MIL_SURF_PLANE)
            continue;
        const double thickness = FeatureSheetThickness(first, &document);
        if (IsNearZero(thickness))
            continue;
        // This is the largest distance from this hole's axis at which a partner could still fail,
        // before the partner's own radius, which the index adds. Limit 3, thickness 2 and radius 1
        // give 7.
        const double clearance = limitValue * thickness + holeUtils.EffectiveHoleRadius(first);
        // A negative thickness would flip the sign of the ratio, so that far pairs no longer pass;
        // they are then measured one by one.
        if (farPairsPass && thickness > 0.0 && index.NearPartnersAfter(i, clearance, near))
        {
            // Measured pairs add their own entries, so only the remainder is added to the run
            // count: 10 partners of which 3 were measured add 7.
            int measured = 0;
            for (const int j : near)
                if (ExaminePair(*first, *holes[j], thickness, document, results))
                    ++measured;
            // The far partners pass: each is one examined entry without a finding.
            results.SetNumRuns(results.getNumRuns() + index.CountPartnersAfter(i) - measured);
            continue;
        }
        for (const int j : index.PartnersAfter(i))
            ExaminePair(*first, *holes[j], thickness, document, results);
    }
}

// Returns whether the pair was measured, not whether it passed; the caller subtracts measured
// pairs from its count of partners.
bool CQELSMHoleSpacingRule::ExaminePair(const SMFRHole& first, const SMFRHole& second,
                                        double thickness, const QELSMDocument& document,
                                        QELResultSet& results) const
{
    const std::optional<double> distance = HoleUtils().HoleToHoleDistance(&first, &second);
    if (!distance)
        return false;
    // The caller has already ruled out a thickness near zero.
    const double ratio = *distance / thickness;
    if (PassesLimit(ratio))
    {
        results.add(nullptr);
        return true;
    }
    std::vector<QELEntityId> ids;
    HoleUtils().CollectFeatureFaceIds(&first, &second, &document, ids);
    results.add(new CQELSMRatioResult(m_messageId, ids, ratio, limitValue));
    return true;
}
