/*
 * Measures how much of a full circle the wall of a hole covers and reports the holes that fall
 * short of the limit. Examine goes through the hole kinds one after another; each helper picks the
 * member to measure, passes over holes that are not within the drill size and hands the rest to
 * AddEntry. That method turns the wrap angle into a percentage and adds either a null entry or a
 * result. The faces reported are those of the whole feature, even when one member of it was
 * measured.
 */
#include "PartialHoleOnBoundaryRule.h"

#include "FeaturesOf.h"
#include "HoleParts.h"
#include "PartialHoleOnBoundaryResult.h"

#include <MachiningFeatureTypes.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>

#include <span>

namespace
{
constexpr UINT kNameId = 61525;
// The limit is a least percentage that starts at 75, which corresponds to a wrap of 270 degrees.
constexpr CMachiningLimitRule::Limit kWrapLimit = {14, QelOp_AtLeast, 75.0};
constexpr double kPi = 3.14159265358979;

double WrapPercent(const CMfgHoleFeature& hole)
{
    // Radians become degrees and then a share of 360: a wrap angle of pi gives 180 degrees and so
    // 50 percent.
    return hole.GetWrapAngle() * 180.0 / kPi / 360.0 * 100.0;
}

// The measured member of a compound or taper hole: its only one, when it is a single hole
// within the drill size.
const CMfgHoleFeature* OnlyMember(std::span<CMfgObject* const> members,
                                  SingleHoleCast& asSingleHole)
{
    if (members.size() != 1)
        return nullptr;
    const CMfgHoleFeature* hole = asSingleHole(members.front());
    return hole && IsWithinDrillSize(*hole) ? hole : nullptr;
}
} // namespace

PartialHoleOnBoundaryRule::PartialHoleOnBoundaryRule(QELRuleType_e ruleType)
    : CMachiningLimitRule(ruleType, kNameId, L"partialholerule.html", kWrapLimit)
{
}

PartialHoleOnBoundaryRule::~PartialHoleOnBoundaryRule() = default;

void PartialHoleOnBoundaryRule::Examine(const QELMTDocument& document, QELResultSet& results) const
{
    ExamineSingleHoles(document.getFeatures(MfgSingleHole), results);
    ExamineCompoundHoles(document.getFeatures(MfgCounterBoreHole), results);
    ExamineCompoundHoles(document.getFeatures(MfgCounterDrillHole), results);
    ExamineCompoundHoles(document.getFeatures(MfgCounterSunkHole), results);
    ExamineSimpleHoles(document.getFeatures(MfgSimpleHole), results);
    ExamineTaperHoles(document.getFeatures(MfgTaperHole), results);
}

// Adds exactly one entry per call, null when the hole passes or its failure is not to be reported.
// With a limit of 75, a wrap of 300 degrees gives about 83.3 and adds null, while 180 degrees
// gives 50 and adds a result if reportable is true.
void PartialHoleOnBoundaryRule::AddEntry(const CMfgFeature& feature,
                                         const CMfgHoleFeature& measured, QELResultSet& results,
                                         bool reportable) const
{
    const double percent = WrapPercent(measured);
    if (PassesLimit(percent) || !reportable)
        results.add(nullptr);
    else
        results.add(new PartialHoleOnBoundaryResult(QELMTDocument::getFeatureFaces(&feature),
                                                    percent, limitValue));
}

void PartialHoleOnBoundaryRule::ExamineSingleHoles(const std::vector<const CMfgFeature*>& holes,
                                                   QELResultSet& results) const
{
    for (const CMfgHoleFeature* hole : FeaturesOf<CMfgHoleFeature>(holes))
    {
        if (!IsWithinDrillSize(*hole))
            continue;
        AddEntry(*hole, *hole, results);
    }
}

// A hole of another member count than one is passed over and the walk goes on.
void PartialHoleOnBoundaryRule::ExamineCompoundHoles(const std::vector<const CMfgFeature*>& holes,
                                                     QELResultSet& results) const
{
    SingleHoleCast asSingleHole;
    for (const CMfgHoleChain* hole : FeaturesOf<CMfgHoleChain>(holes))
    {
        const CMfgHoleFeature* member = OnlyMember(hole->members(), asSingleHole);
        if (!member)
            continue;
        AddEntry(*hole, *member, results);
    }
}

// Unlike the compound pass, this one accepts a hole with several members: the first is measured
// and the others are ignored.
void PartialHoleOnBoundaryRule::ExamineSimpleHoles(const std::vector<const CMfgFeature*>& holes,
                                                   QELResultSet& results) const
{
    SingleHoleCast asSingleHole;
    for (const CMfgHoleChain* hole : FeaturesOf<CMfgHoleChain>(holes))
    {
        const std::span<CMfgObject* const> members = hole->members();
        // front() on an empty span is undefined, so emptiness is tested before the cast.
        const CMfgHoleFeature* first = members.empty() ? nullptr : asSingleHole(members.front());
        if (!first || !IsWithinDrillSize(*first))
            continue;
        AddEntry(*hole, *first, results);
    }
}

// A failing taper hole is reported only when its member's position lies in the box of the
// body of the first taper hole; otherwise it counts as examined without a finding.
void PartialHoleOnBoundaryRule::ExamineTaperHoles(const std::vector<const CMfgFeature*>& holes,
                                                  QELResultSet& results) const
{
    FRBox box;
    // The first entry may be null, so it is tested before its body is asked for; otherwise the box
    // stays as constructed.
    if (!holes.empty() && holes.front())
        box = FeatureBodyBox(holes.front());
    SingleHoleCast asSingleHole;
    for (const CMfgHoleChain* hole : FeaturesOf<CMfgHoleChain>(holes))
    {
        const CMfgHoleFeature* member = OnlyMember(hole->members(), asSingleHole);
        if (!member)
            continue;
        double position[3] = {};
        member->GetPosition(position);
        AddEntry(*hole, *member, results, (box >> FRPosition(position)) != 0);
    }
}
