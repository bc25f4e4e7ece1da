#include "HoleBottomRule.h"

#include "FeaturesOf.h"
#include "HoleBottomResult.h"
#include "HoleParts.h"
#include "MaxDrillSize.h"

#include <CMfgCounterBoreHole.h>
#include <CMfgCounterDrillHole.h>
#include <CMfgCounterSunkHole.h>
#include <CMfgSimpleHole.h>
#include <CMfgTaperHole.h>
#include <MILFace.h>
#include <MachiningFeatureTypes.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>

#include <cmath>
#include <span>

namespace
{
constexpr UINT kNameId = 61466;
constexpr double kStraightAngle = 3.14159265;

// Chains of these types are not drilled holes to this rule.
bool IsSkippedChainType(int chainType, bool alsoFour)
{
    return chainType == 3 || chainType == 7 || (alsoFour && chainType == 4);
}

HoleBottomResult* FindingOn(const CMfgFeature& feature)
{
    return new HoleBottomResult(QELMTDocument::getFeatureFaces(&feature));
}
} // namespace

HoleBottomRule::HoleBottomRule(QELRuleType_e ruleType)
    : CMachiningRule(ruleType, kNameId, L"holebottomrule.html")
{
}

HoleBottomRule::~HoleBottomRule() = default;

void HoleBottomRule::Examine(const QELMTDocument& document, QELResultSet& results) const
{
    ExamineHoleChains(document.getFeatures(MfgHoleChain), results);
    ExamineCompoundHoles<CMfgCounterBoreHole>(document.getFeatures(MfgCounterBoreHole), results);
    ExamineCompoundHoles<CMfgCounterDrillHole>(document.getFeatures(MfgCounterDrillHole), results);
    ExamineCompoundHoles<CMfgCounterSunkHole>(document.getFeatures(MfgCounterSunkHole), results);
    ExamineSimpleHoles(document.getFeatures(MfgSimpleHole), results);
    ExamineTaperHoles(document.getFeatures(MfgTaperHole), results);
}

// A chain is drilled down to its last member: that member's first end, where the drill
// stops, must not be a planar face.
void HoleBottomRule::ExamineHoleChains(const std::vector<const CMfgFeature*>& chains,
                                       QELResultSet& results) const
{
    SingleHoleCast asSingleHole;
    for (const CMfgHoleChain* chain : FeaturesOf<CMfgHoleChain>(chains))
    {
        if (IsSkippedChainType(chain->GetChainType(), true))
            continue;
        const std::span<CMfgObject* const> members = chain->members();
        if (members.empty())
            continue;
        const CMfgHoleFeature* last = asSingleHole(members.back());
        if (!last || !IsWithinDrillSize(*last))
            continue;
        FRFaceList floor;
        last->GetEndFaces1(floor);
        for (int i = 0; i < floor.GetCount(); ++i)
        {
            if (MILFace(floor.GetAt(i)).is_planar())
            {
                results.add(FindingOn(*last));
                break;
            }
        }
    }
}

template <class Hole>
void HoleBottomRule::ExamineCompoundHoles(const std::vector<const CMfgFeature*>& holes,
                                          QELResultSet& results) const
{
    for (const Hole* hole : FeaturesOf<Hole>(holes))
    {
        if (IsSkippedChainType(hole->GetChainType(), false) ||
            ExceedsMaxDrillSize(hole->GetHoleDiameter()))
            continue;
        const bool flat = hole->GetBottomDepth() <= GeomTolerance;
        results.add(flat ? FindingOn(*hole) : nullptr);
    }
}

// Only a blind hole has a bottom: a through hole adds an entry that always passes.
void HoleBottomRule::ExamineSimpleHoles(const std::vector<const CMfgFeature*>& holes,
                                        QELResultSet& results) const
{
    // One list for the walk: a list allocates its cursor when made.
    FRFaceList exits;
    for (const CMfgSimpleHole* hole : FeaturesOf<CMfgSimpleHole>(holes))
    {
        if (ExceedsMaxDrillSize(hole->GetHoleDiameter()))
            continue;
        exits.RemoveAll();
        hole->GetChainEndFaces2(exits);
        const bool flat = exits.GetCount() == 0 &&
                          std::abs(hole->GetBottomAngle() - kStraightAngle) <= GeomTolerance;
        results.add(flat ? FindingOn(*hole) : nullptr);
    }
}

// A taper hole's bottom is flat when its cone would close at another depth than the hole's.
// Only holes whose axis, read as a point, lies in the box of the body of the first taper
// hole are examined; the others are passed over and the walk goes on.
void HoleBottomRule::ExamineTaperHoles(const std::vector<const CMfgFeature*>& holes,
                                       QELResultSet& results) const
{
    FRBox box;
    for (std::size_t i = 0; i < holes.size(); ++i)
    {
        const auto* hole = dynamic_cast<const CMfgTaperHole*>(holes[i]);
        if (!hole || IsSkippedChainType(hole->GetChainType(), false) ||
            ExceedsMaxDrillSize(hole->GetHoleDiameter()))
            continue;
        if (i == 0)
            box = FeatureBodyBox(hole);
        if (!(box >> FRPosition(ChainAxisOf(*hole).values)))
            continue;
        bool flat = false;
        if (hole->GetBottomDepth() < GeomTolerance)
        {
            const double slope = std::tan(hole->GetTaperAngle());
            if (slope < GeomTolerance)
                continue;
            const double closingDepth = hole->GetHoleDiameter() / 2.0 / slope;
            flat = std::abs(closingDepth - hole->GetDepth()) > GeomTolerance;
        }
        results.add(flat ? FindingOn(*hole) : nullptr);
    }
}
