#include "HoleEntryExitRule.h"

#include "FeaturesOf.h"
#include "HoleEntryExitResult.h"

#include <CMfgHoleChain.h>
#include <FRResolution.h>
#include <FRVector.h>
#include <MILFace.h>
#include <MachiningFeatureTypes.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>

namespace
{
constexpr UINT kNameId = 61523;
// Hole chains of the kind that the other hole rules do not read.
constexpr int kChainKind10 = 10;

// The chain's single member when it qualifies: a single hole within the drill size.
const CMfgHoleFeature* QualifyingMember(const CMfgObject* member)
{
    const CMfgHoleFeature* hole = AsSingleHole(member);
    return hole && IsWithinDrillSize(*hole) ? hole : nullptr;
}

// The unit normal of a planar face.
FRVector PlaneNormal(IFace* face)
{
    double point[3] = {};
    double normal[3] = {};
    if (!face || FAILED(face->GetPlane(point, normal)))
        return {};
    return FRVector(normal);
}
} // namespace

HoleEntryExitRule::HoleEntryExitRule(QELRuleType_e ruleType)
    : CMachiningRule(ruleType, kNameId, L"holeentryexitrule.html")
{
}

HoleEntryExitRule::~HoleEntryExitRule() = default;

int HoleEntryExitRule::FacesSquareToAxis(const FRFaceList& faces, const FRUnitVector& direction)
{
    for (int i = 0; i < faces.GetCount(); ++i)
    {
        IFace* face = faces.GetAt(i);
        if (!MILFace(face).is_planar())
            continue;
        // Most faces a hole starts or ends on are square to it: that is asked first.
        const FRVector normal = PlaneNormal(face);
        if (!parallel(direction, normal) && !perpendicular(direction, normal))
            return 0;
    }
    return 1;
}

HoleEntryExitResult* HoleEntryExitRule::CheckHoleEntryExit(const CMfgHoleFeature* hole,
                                                           const Axis& axis, EndFaces& ends) const
{
    if (!hole)
        return nullptr;
    ends.second.RemoveAll();
    ends.first.RemoveAll();
    hole->GetSupportEndFaces2(ends.second);
    hole->GetSupportEndFaces1(ends.first);
    const FRUnitVector direction = FRVector(axis.values).normalize();
    if (FacesSquareToAxis(ends.second, direction) && FacesSquareToAxis(ends.first, direction))
        return nullptr;
    return new HoleEntryExitResult(QELMTDocument::getFeatureFaces(hole));
}

void HoleEntryExitRule::Examine(const QELMTDocument& document, QELResultSet& results) const
{
    ExamineSingleHoles(document.getFeatures(MfgSingleHole), results);
    for (int type :
         {static_cast<int>(MfgHoleChain), kChainKind10, static_cast<int>(MfgCounterBoreHole),
          static_cast<int>(MfgCounterDrillHole), static_cast<int>(MfgCounterSunkHole)})
        ExamineOneMemberChains(document.getFeatures(type), results);
    ExamineSimpleHoles(document.getFeatures(MfgSimpleHole), results);
    ExamineTaperHoles(document.getFeatures(MfgTaperHole), results);
}

void HoleEntryExitRule::ExamineSingleHoles(const std::vector<const CMfgFeature*>& holes,
                                           QELResultSet& results) const
{
    EndFaces ends;
    for (const CMfgHoleFeature* hole : FeaturesOf<CMfgHoleFeature>(holes))
    {
        if (IsWithinDrillSize(*hole))
            results.add(CheckHoleEntryExit(hole, AxisOf(*hole), ends));
    }
}

// A chain is judged on its one member, against the chain's axis; a chain of another member
// count is passed over and the walk goes on.
void HoleEntryExitRule::ExamineOneMemberChains(const std::vector<const CMfgFeature*>& chains,
                                               QELResultSet& results) const
{
    EndFaces ends;
    ChainMembers chainMembers;
    for (const CMfgHoleChain* chain : FeaturesOf<CMfgHoleChain>(chains))
    {
        const std::vector<const CMfgObject*>& members = chainMembers.Of(*chain);
        if (members.size() != 1)
            continue;
        if (const CMfgHoleFeature* member = QualifyingMember(members.front()))
        {
            if (HoleEntryExitResult* finding =
                    CheckHoleEntryExit(member, ChainAxisOf(*chain), ends))
                results.add(finding);
        }
    }
}

// A simple hole is judged on its first qualifying member.
void HoleEntryExitRule::ExamineSimpleHoles(const std::vector<const CMfgFeature*>& holes,
                                           QELResultSet& results) const
{
    EndFaces ends;
    ChainMembers members;
    for (const CMfgHoleChain* hole : FeaturesOf<CMfgHoleChain>(holes))
    {
        for (const CMfgObject* candidate : members.Of(*hole))
        {
            if (const CMfgHoleFeature* member = QualifyingMember(candidate))
            {
                results.add(CheckHoleEntryExit(member, ChainAxisOf(*hole), ends));
                break;
            }
        }
    }
}

// A taper hole of another member count than one is passed over and the walk goes on.
void HoleEntryExitRule::ExamineTaperHoles(const std::vector<const CMfgFeature*>& holes,
                                          QELResultSet& results) const
{
    EndFaces ends;
    ChainMembers chainMembers;
    for (const CMfgHoleChain* hole : FeaturesOf<CMfgHoleChain>(holes))
    {
        const std::vector<const CMfgObject*>& members = chainMembers.Of(*hole);
        if (members.size() != 1)
            continue;
        if (const CMfgHoleFeature* member = QualifyingMember(members.front()))
            results.add(CheckHoleEntryExit(member, ChainAxisOf(*hole), ends));
    }
}
