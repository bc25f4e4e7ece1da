/*
 * Checks how far each hole of one feature type lies from the outer edges of the planar face it
 * starts on, as a multiple of the sheet thickness. Examine filters the holes by size and
 * ExamineHole walks the outer loop of the start face, so one hole can add several entries, one per
 * measured edge. Derived rules supply the hole type, the message and SizeRadius, which here serves
 * only the drill-size filter.
 */
#include "CQELSMEdgeDistanceRule.h"

#include "CQELSMRatioResult.h"
#include "FeatureTopology.h"
#include "HoleUtils.h"
#include "SheetMetalLimits.h"

#include <MODENT_LIST.h>
#include <MOD_LOOP.h>
#include <QELResultSet.h>
#include <QELSMDocument.h>
#include <SMFRHole.h>

namespace
{
bool QualifyingConvexity(int code)
{
    // Any other convexity code, a concave edge for instance, makes ExamineHole skip the edge.
    return code == MIL_CONVEX || code == MIL_TANGENT_CONVEX || code == MIL_OPEN;
}
} // namespace

CQELSMEdgeDistanceRule::CQELSMEdgeDistanceRule(QELRuleType_e ruleType, UINT nameId,
                                               const wchar_t* descriptionPage, const Limit& limit,
                                               SMFRFeatureType holeType, UINT messageId)
    : CQELSMLimitRule(ruleType, nameId, descriptionPage, limit), m_holeType(holeType),
      m_messageId(messageId)
{
}

CQELSMEdgeDistanceRule::~CQELSMEdgeDistanceRule() = default;

void CQELSMEdgeDistanceRule::Examine(const QELSMDocument& document, QELResultSet& results) const
{
    std::vector<const SMFRFeature*> holes;
    document.GetFeatures(m_holeType, holes);
    for (const SMFRFeature* feature : holes)
    {
        const auto* hole = dynamic_cast<const SMFRHole*>(feature);
        if (hole && !ExceedsMaxDrillSize(2.0 * SizeRadius(*hole)))
            ExamineHole(*hole, document, results);
    }
}

// A hole on a curved face, without a carrying feature or whose body has no recorded
// thickness adds nothing; an edge whose distance cannot be measured adds nothing.
void CQELSMEdgeDistanceRule::ExamineHole(const SMFRHole& hole, const QELSMDocument& document,
                                         QELResultSet& results) const
{
    const SMFRFeature* pSupportFeature = nullptr;
    // The call leaves its output untouched when it finds no carrying feature, so the pointer has
    // to start as null.
    GetHoleSupportFeature(&hole, pSupportFeature);
    const MOD_FACE holeStartSupportFace(hole.GetStartSupportFace());
    if (holeStartSupportFace.isNULL() || holeStartSupportFace.analytic_type() != MIL_SURF_PLANE)
        return;
    const double thickness = FeatureSheetThickness(&hole, &document);
    // The thickness is the divisor of the ratio below, and 0 also stands for an unknown one.
    if (IsNearZero(thickness))
        return;
    const MOD_LOOP extLoop = holeStartSupportFace.external_loop();
    if (extLoop.isNULL())
        return;
    MODENT_LIST allCoedges;
    extLoop.all_coedges(allCoedges);
    const HoleUtils holeUtils;
    for (int i = 0; i < allCoedges.count(); ++i)
    {
        const MOD_COEDGE thisCoedge(allCoedges[i]);
        if (thisCoedge.isNULL())
            continue;
        double dAngle = 0.0;
        if (!QualifyingConvexity(thisCoedge.edge_mid_convexity(dAngle)))
            continue;
        // Only edges shared with a lateral face of the carrying feature count; without such a
        // feature this rejects every edge.
        if (!IsLateralFaceOfFeature(thisCoedge, pSupportFeature))
            continue;
        const MOD_EDGE edge = thisCoedge.edge();
        const std::optional<double> distance = holeUtils.HoleToEdgeDistance(&hole, edge);
        if (!distance)
            continue;
        // A distance of 6 on a sheet 2 thick gives 3, which fails an "at least 4" limit.
        const double ratio = *distance / thickness;
        if (PassesLimit(ratio))
        {
            // A null entry records an edge that was examined and passed.
            results.add(nullptr);
            continue;
        }
        std::vector<QELEntityId> ids;
        holeUtils.CollectFeatureFaceIds(&hole, edge, &document, ids);
        results.add(new CQELSMRatioResult(m_messageId, ids, ratio, limitValue));
    }
}
