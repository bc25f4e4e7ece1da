/*
 * Flags the straight inner segments of each turn block's profile that stand perpendicular to the
 * turning axis, with one finding for each such segment.
 */
#include "TurnCastPartRule.h"

#include "FeaturesOf.h"
#include "TurnCastPartResult.h"
#include "TurnProfile.h"

#include <GeomTolerance.h>
#include <MachiningFeatureTypes.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>

namespace
{
constexpr UINT kNameId = 24;
}

TurnCastPartRule::TurnCastPartRule(QELRuleType_e ruleType)
    : CMachiningRule(ruleType, kNameId, L"turncastpartrule.html")
{
}

TurnCastPartRule::~TurnCastPartRule() = default;

void TurnCastPartRule::Examine(const QELMTDocument& document, QELResultSet& results) const
{
    const double t = GeomTolerance;
    const std::vector<const CMfgFeature*>& blocks = document.getFeatures(MfgTurnBlock);
    for (const CMfgTurnFeature* feature : FeaturesOf<CMfgTurnFeature>(blocks))
    {
        // Has to outlive the face lookup below, since it deletes its segments when it goes.
        const TurnProfile profile(*feature);
        // The first and last segments are left out, so a profile of fewer than three yields
        // nothing.
        for (int i = 1; i < profile.count() - 1; ++i)
        {
            const FRProfileSegment* segment = profile.at(i);
            if (!segment || segment->GetCurveType() != FR_CURVE_STRAIGHT)
                continue;
            // The cosine between axis and segment: 0 for a perpendicular one, 1 or -1 for a
            // parallel one.
            const double c = dot(profile.axis(), (EndOf(*segment) - StartOf(*segment)).normalize());
            if (c > -t && c < t)
                results.add(new TurnCastPartResult(document.getProfileFaces(segment)));
        }
    }
}
