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

#include <bit>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <utility>

namespace
{
constexpr UINT kNameId = 61523;
// Hole chains of the kind that the other hole rules do not read.
constexpr int kChainKind10 = 10;

// The chain's single member when it qualifies: a single hole within the drill size.
const CMfgHoleFeature* QualifyingMember(const CMfgObject* member, SingleHoleCast& asSingleHole)
{
    const CMfgHoleFeature* hole = asSingleHole(member);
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

bool IsSquareToAxis(IFace* face, const FRUnitVector& direction)
{
    if (!MILFace(face).is_planar())
        return true;
    // Most faces a hole starts or ends on are square to it: that is asked first.
    const FRVector normal = PlaneNormal(face);
    return parallel(direction, normal) || perpendicular(direction, normal);
}

// A face and a direction, the direction by the bits of its coordinates.
struct FaceAlong
{
    IFace* face;
    std::uint64_t direction[3];

    FaceAlong(IFace* f, const FRUnitVector& d)
        : face(f), direction{std::bit_cast<std::uint64_t>(d.x()),
                             std::bit_cast<std::uint64_t>(d.y()),
                             std::bit_cast<std::uint64_t>(d.z())}
    {
    }

    bool operator==(const FaceAlong&) const = default;
};

struct FaceAlongHash
{
    std::size_t operator()(const FaceAlong& key) const
    {
        std::size_t hash = std::hash<IFace*>()(key.face);
        for (std::uint64_t bits : key.direction)
            hash = hash * 31 + std::hash<std::uint64_t>()(bits);
        return hash;
    }
};
} // namespace

// The holes of a part mostly start and end on the same few faces and share few axes: each
// face is judged once per direction in a walk. The kernel's features hold their faces for
// the whole run, so a face's address names it for the walk.
struct HoleEntryExitRule::EndFaces
{
    using Verdict = std::pair<const FaceAlong, bool>;

    // One end of each hole in turn: its faces, read into a list kept for the walk (a list
    // allocates its cursor when made), and the verdict on the face it met last, as the
    // holes of a walk mostly end on the same face along the same axis.
    struct End
    {
        FRFaceList faces;
        const Verdict* last = nullptr;
    };

    bool AreSquareToAxis(End& end, const FRUnitVector& direction)
    {
        for (int i = 0; i < end.faces.GetCount(); ++i)
        {
            const FaceAlong key(end.faces.GetAt(i), direction);
            if (!end.last || end.last->first != key)
                end.last = &Judged(key, direction);
            if (!end.last->second)
                return false;
        }
        return true;
    }

    const Verdict& Judged(const FaceAlong& key, const FRUnitVector& direction)
    {
        const auto [verdict, added] = verdicts.try_emplace(key, true);
        if (added)
            verdict->second = IsSquareToAxis(key.face, direction);
        return *verdict;
    }

    End first;
    End second;
    std::unordered_map<FaceAlong, bool, FaceAlongHash> verdicts;
};

HoleEntryExitRule::HoleEntryExitRule(QELRuleType_e ruleType)
    : CMachiningRule(ruleType, kNameId, L"holeentryexitrule.html")
{
}

HoleEntryExitRule::~HoleEntryExitRule() = default;

int HoleEntryExitRule::FacesSquareToAxis(const FRFaceList& faces, const FRUnitVector& direction)
{
    for (int i = 0; i < faces.GetCount(); ++i)
    {
        if (!IsSquareToAxis(faces.GetAt(i), direction))
            return 0;
    }
    return 1;
}

HoleEntryExitResult* HoleEntryExitRule::CheckHoleEntryExit(const CMfgHoleFeature* hole,
                                                           const Axis& axis, EndFaces& ends) const
{
    if (!hole)
        return nullptr;
    ends.second.faces.RemoveAll();
    ends.first.faces.RemoveAll();
    hole->GetSupportEndFaces2(ends.second.faces);
    hole->GetSupportEndFaces1(ends.first.faces);
    const FRUnitVector direction = FRVector(axis.values).normalize();
    if (ends.AreSquareToAxis(ends.second, direction) && ends.AreSquareToAxis(ends.first, direction))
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
    SingleHoleCast asSingleHole;
    for (const CMfgHoleChain* chain : FeaturesOf<CMfgHoleChain>(chains))
    {
        const std::span<CMfgObject* const> members = chain->members();
        if (members.size() != 1)
            continue;
        if (const CMfgHoleFeature* member = QualifyingMember(members.front(), asSingleHole))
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
    SingleHoleCast asSingleHole;
    for (const CMfgHoleChain* hole : FeaturesOf<CMfgHoleChain>(holes))
    {
        for (const CMfgObject* candidate : hole->members())
        {
            if (const CMfgHoleFeature* member = QualifyingMember(candidate, asSingleHole))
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
    SingleHoleCast asSingleHole;
    for (const CMfgHoleChain* hole : FeaturesOf<CMfgHoleChain>(holes))
    {
        const std::span<CMfgObject* const> members = hole->members();
        if (members.size() != 1)
            continue;
        if (const CMfgHoleFeature* member = QualifyingMember(members.front(), asSingleHole))
            results.add(CheckHoleEntryExit(member, ChainAxisOf(*hole), ends));
    }
}
