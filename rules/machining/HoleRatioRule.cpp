/*
 * Measures how deep each drilled hole is against its diameter and reports those whose ratio fails
 * the limit. Examine goes through the hole kinds one after another; for each hole a RatioOf
 * overload gives the ratio, or nothing when the hole is beyond drill size or has no usable
 * diameter. AddEntry then turns each ratio into a pass or a finding. The message maker and the
 * face list in FindingParts are shared by the whole run.
 */
#include "HoleRatioRule.h"

#include "FeaturesOf.h"
#include "HoleRatioResult.h"
#include "MaxDrillSize.h"

#include <CMfgCounterBoreHole.h>
#include <CMfgCounterDrillHole.h>
#include <CMfgCounterSunkHole.h>
#include <CMfgHoleFeature.h>
#include <CMfgSimpleHole.h>
#include <CMfgTaperHole.h>
#include <MachiningFeatureTypes.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>

#include <optional>

namespace
{
constexpr UINT kNameId = 61461;
// A ratio of 2.75 is a depth of 27.5 on a diameter of 10.
constexpr CMachiningLimitRule::Limit kRatioLimit = {61463, QelOp_AtMost, 2.75};

// A kernel that reports no diameter would make the ratio infinite or undefined: such a
// hole is not examined.
std::optional<double> Ratio(double depth, double diameter)
{
    // Written as a negated comparison so that a diameter that is not a number is turned away too;
    // a plain less-than would let it through.
    if (!(diameter >= GeomTolerance))
        return std::nullopt;
    return depth / diameter;
}

// Both ends must be within drill size, but the ratio uses the hole's own radius: depth 30 and
// radius 5 give 3.
std::optional<double> RatioOf(const CMfgHoleFeature& hole)
{
    if (ExceedsMaxDrillSize(2.0 * hole.GetRadiusAtExtent1()) ||
        ExceedsMaxDrillSize(2.0 * hole.GetRadiusAtExtent2()))
        return std::nullopt;
    return Ratio(hole.GetDepth(), 2.0 * hole.GetRadius());
}

// The bore counts towards the depth, while the narrower hole sets the diameter: 20 deep below a
// bore of 5, on a diameter of 10, gives 2.5.
std::optional<double> RatioOf(const CMfgCounterBoreHole& hole)
{
    if (ExceedsMaxDrillSize(hole.GetBoreDiameter()) || ExceedsMaxDrillSize(hole.GetHoleDiameter()))
        return std::nullopt;
    return Ratio(hole.GetDepth() + hole.GetBoreDepth(), hole.GetHoleDiameter());
}

// Three depths add up here: 20 for the hole, 2 for the sink and 6 for the drilled part, on a
// diameter of 10, give 2.8.
std::optional<double> RatioOf(const CMfgCounterDrillHole& hole)
{
    if (ExceedsMaxDrillSize(hole.GetDrillDiameter()) || ExceedsMaxDrillSize(hole.GetHoleDiameter()))
        return std::nullopt;
    return Ratio(hole.GetDepth() + hole.GetSinkDepth() + hole.GetDrillDepth(),
                 hole.GetHoleDiameter());
}

// The sink's depth is added to the hole's, and its diameter matters just for the drill size test.
std::optional<double> RatioOf(const CMfgCounterSunkHole& hole)
{
    if (ExceedsMaxDrillSize(hole.GetSinkDiameter()) || ExceedsMaxDrillSize(hole.GetHoleDiameter()))
        return std::nullopt;
    return Ratio(hole.GetDepth() + hole.GetSinkDepth(), hole.GetHoleDiameter());
}

std::optional<double> RatioOf(const CMfgSimpleHole& hole)
{
    if (ExceedsMaxDrillSize(hole.GetHoleDiameter()))
        return std::nullopt;
    return Ratio(hole.GetDepth(), hole.GetHoleDiameter());
}

std::optional<double> RatioOf(const CMfgTaperHole& hole)
{
    if (ExceedsMaxDrillSize(hole.GetHoleDiameter()))
        return std::nullopt;
    return Ratio(hole.GetDepth(), hole.GetHoleDiameter());
}
} // namespace

HoleRatioRule::HoleRatioRule(QELRuleType_e ruleType)
    : CMachiningLimitRule(ruleType, kNameId, L"holeratiorule.html", kRatioLimit)
{
}

HoleRatioRule::~HoleRatioRule() = default;

void HoleRatioRule::Examine(const QELMTDocument& document, QELResultSet& results) const
{
    // The messages are made anew for each run from the current limit, so a changed limit cannot
    // leave old wording behind.
    FindingParts parts{HoleRatioResult::Messages(limitValue), {}};
    ExamineHoleChains(document.getFeatures(MfgHoleChain), parts, results);
    ExamineHoles<CMfgCounterBoreHole>(document.getFeatures(MfgCounterBoreHole), parts, results);
    ExamineHoles<CMfgCounterDrillHole>(document.getFeatures(MfgCounterDrillHole), parts, results);
    ExamineHoles<CMfgCounterSunkHole>(document.getFeatures(MfgCounterSunkHole), parts, results);
    ExamineHoles<CMfgSimpleHole>(document.getFeatures(MfgSimpleHole), parts, results);
    ExamineHoles<CMfgTaperHole>(document.getFeatures(MfgTaperHole), parts, results);
}

// Every single-hole member of a chain is examined on its own. An empty chain, and members
// that are not plain holes or belong to a fillet chain, are passed over; the walk goes on.
void HoleRatioRule::ExamineHoleChains(const std::vector<const CMfgFeature*>& chains,
                                      FindingParts& parts, QELResultSet& results) const
{
    for (const CMfgHoleChain* chain : FeaturesOf<CMfgHoleChain>(chains))
    {
        CMfgList<CMfgObject*> members;
        chain->GetMfgHoleFeatureList(members);
        for (int i = 0; i < members.GetCount(); ++i)
        {
            const CMfgObject* member = members.GetAt(i)->value;
            // The cheap type test comes before the dynamic_cast, which is then tried on single
            // holes alone.
            if (!member || member->GetType() != MfgSingleHole)
                continue;
            const auto* hole = dynamic_cast<const CMfgHoleFeature*>(member);
            if (!hole || hole->IsCfl())
                continue;
            // The condition asks whether there is a ratio, not whether it differs from zero: a
            // depth of 0 gives 0.0 and still adds an entry.
            if (const std::optional<double> ratio = RatioOf(*hole))
                AddEntry(*hole, *ratio, parts, results);
        }
    }
}

// The hole class selects the RatioOf overload at compile time, so a new hole kind needs an
// overload of its own and a call in Examine.
template <class Hole>
void HoleRatioRule::ExamineHoles(const std::vector<const CMfgFeature*>& holes, FindingParts& parts,
                                 QELResultSet& results) const
{
    for (const Hole* hole : FeaturesOf<Hole>(holes))
    {
        if (const std::optional<double> ratio = RatioOf(*hole))
            AddEntry(*hole, *ratio, parts, results);
    }
}

// A passing hole adds a null entry, so the set receives one entry per hole that has a ratio, and
// none for a hole without one. Faces and message are fetched for failing holes alone, which spares
// that work for the rest.
void HoleRatioRule::AddEntry(const CMfgFeature& hole, double ratio, FindingParts& parts,
                             QELResultSet& results) const
{
    if (PassesLimit(ratio))
        results.add(nullptr);
    else
        results.add(new HoleRatioResult(QELMTDocument::getFeatureFaces(&hole, parts.faces), ratio,
                                        parts.messages.For(ratio)));
}
