#include "TopFilletRule.h"

#include "FeaturesOf.h"
#include "TopFilletResult.h"

#include <CMfgCflChain.h>
#include <CMfgFilletFeature.h>
#include <CMfgHoleChain.h>
#include <CMfgHoleFeature.h>
#include <CMfgMillingFeature.h>
#include <GeomTolerance.h>
#include <MILFace.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>

#include <algorithm>
#include <memory>

namespace
{
constexpr UINT kNameId = 61469;
constexpr int kMilledTypes[] = {8, 7, 4, 6, 28};
constexpr int kSingleHole = 1;
constexpr int kHoleChain = 2;
constexpr int kFilletChain = 40;
constexpr int kFillet = 9;
constexpr int kExaminedAngleType = 2;

// The entries of one run before the merge: findings and passed items alike are counted.
struct Entries
{
    int runs = 0;
    std::vector<std::unique_ptr<QELResult>> findings;

    void add(std::unique_ptr<QELResult> finding)
    {
        ++runs;
        if (finding)
            findings.push_back(std::move(finding));
    }
};

FRUnitVector AxisOf(const CMfgFeature& feature)
{
    double axis[3] = {0.0, 0.0, 0.0};
    feature.GetAxis(axis);
    return FRUnitVector(axis[0], axis[1], axis[2]);
}

// Planes pass; cones, cylinders and surfaces of revolution pass when their axis is parallel
// or opposite to the direction; every other face fails, and so does every face when the
// direction is zero.
bool IsFaceAlongAxis(IFace* face, const FRUnitVector& direction)
{
    MILSurfaceType type = MIL_SURF_NONE;
    FRPosition axisPoint;
    FRUnitVector axis;
    const MILFace surface(face);
    if (!surface.GetSimplifiedSurfaceType(type))
        return false;
    if (type == MIL_SURF_PLANE)
        return true;
    if (type != MIL_SURF_CONE && type != MIL_SURF_EXTRUSION && type != MIL_SURF_REVOLUTION)
        return false;
    if (!surface.GetSimplifiedSurfParams(type, axisPoint, axis) || axis.is_zero() ||
        direction.is_zero())
        return false;
    return (axis * direction).len() < GeomTolerance;
}

void AppendFailingFaces(const CMfgFeature& feature, const FRUnitVector& axis,
                        std::vector<QELEntityId>& faces)
{
    FRFaceList list;
    feature.GetFaceList(list);
    for (int i = 0; i < list.GetCount(); ++i)
        if (!IsFaceAlongAxis(list.GetAt(i), axis))
            faces.emplace_back(list.GetAt(i));
}

// The fillets of one edge set of a milled feature: an empty entry for each fillet of another
// angle type, one finding with the faces that fail the feature's axis.
void CheckFillets(const CMfgMillingFeature& feature,
                  int (CMfgMillingFeature::*fillets)(CMfgList<CMfgObject*>&) const,
                  Entries& entries)
{
    CMfgList<CMfgObject*> list;
    const int count = (feature.*fillets)(list);
    std::vector<QELEntityId> faces;
    for (int i = 0; i < count; ++i)
    {
        const auto* fillet = dynamic_cast<const CMfgFilletFeature*>(list.GetAt(i)->value);
        if (!fillet)
            continue;
        if (fillet->GetAngleType() != kExaminedAngleType)
        {
            entries.add(nullptr);
            continue;
        }
        AppendFailingFaces(*fillet, AxisOf(feature), faces);
    }
    if (!faces.empty())
        entries.add(std::make_unique<TopFilletResult>(faces));
}

void CheckMillFeatureFillets(const CMfgMillingFeature& feature, Entries& entries)
{
    if (feature.IsTopFilleted())
        CheckFillets(feature, &CMfgMillingFeature::GetTopFillets, entries);
    if (feature.IsBottomFilleted())
        CheckFillets(feature, &CMfgMillingFeature::GetBottomFillets, entries);
}

// A filleted hole without end faces: its faces that do not run along its axis.
void CheckCflHole(const CMfgHoleFeature& hole, Entries& entries)
{
    FRFaceList ends;
    hole.GetEndFaces1(ends);
    if (!hole.IsCfl() || ends.GetCount() > 0)
        return;
    std::vector<QELEntityId> faces;
    AppendFailingFaces(hole, AxisOf(hole), faces);
    if (!faces.empty())
        entries.add(std::make_unique<TopFilletResult>(faces));
}

void CheckHoleChain(const CMfgHoleChain& chain, Entries& entries)
{
    CMfgList<CMfgObject*> members;
    chain.GetMfgHoleFeatureList(members);
    for (int i = 0; i < members.GetCount(); ++i)
    {
        const CMfgObject* member = members.GetAt(i)->value;
        const auto* hole = dynamic_cast<const CMfgHoleFeature*>(member);
        if (hole && member->GetType() == kSingleHole)
            CheckCflHole(*hole, entries);
    }
}

// The first member decides: a fillet of the examined angle type makes one finding with the
// faces of every member; a fillet of another type one empty entry.
void CheckFilletChain(const CMfgCflChain& chain, Entries& entries)
{
    CMfgList<CMfgObject*> members;
    chain.GetMfgCflFeatureList(members);
    if (members.GetCount() == 0)
        return;
    const CMfgObject* first = members.GetAt(0)->value;
    const auto* fillet = dynamic_cast<const CMfgFilletFeature*>(first);
    if (!fillet || first->GetType() != kFillet)
        return;
    if (fillet->GetAngleType() != kExaminedAngleType)
    {
        entries.add(nullptr);
        return;
    }
    std::vector<QELEntityId> faces;
    for (int i = 0; i < members.GetCount(); ++i)
    {
        const auto* member = dynamic_cast<const CMfgFeature*>(members.GetAt(i)->value);
        if (!member)
            continue;
        FRFaceList list;
        member->GetFaceList(list);
        for (int f = 0; f < list.GetCount(); ++f)
            faces.emplace_back(list.GetAt(f));
    }
    if (!faces.empty())
        entries.add(std::make_unique<TopFilletResult>(faces));
}

std::vector<QELEntityId> EntitiesOf(const QELResult& finding)
{
    std::vector<QELEntityId> entities;
    for (int i = 0; i < finding.getNumEntities(); ++i)
        entities.push_back(finding.getEntity(i));
    return entities;
}

bool ContainsAll(const std::vector<QELEntityId>& outer, const std::vector<QELEntityId>& inner)
{
    return std::ranges::all_of(inner, [&](const QELEntityId& id)
                               { return std::ranges::find(outer, id) != outer.end(); });
}
} // namespace

TopFilletRule::TopFilletRule(QELRuleType_e ruleType)
    : CMachiningRule(ruleType, kNameId, L"topfilletrule.html")
{
}

TopFilletRule::~TopFilletRule() = default;

void TopFilletRule::initializeParamStorage() {}

void TopFilletRule::Examine(const QELMTDocument& document, QELResultSet& results) const
{
    Entries entries;
    for (int type : kMilledTypes)
    {
        const std::vector<const CMfgFeature*>& features = document.getFeatures(type);
        for (const CMfgMillingFeature* feature : FeaturesOf<CMfgMillingFeature>(features))
            CheckMillFeatureFillets(*feature, entries);
    }
    const std::vector<const CMfgFeature*>& holes = document.getFeatures(kSingleHole);
    for (const CMfgHoleFeature* hole : FeaturesOf<CMfgHoleFeature>(holes))
        CheckCflHole(*hole, entries);
    const std::vector<const CMfgFeature*>& chains = document.getFeatures(kHoleChain);
    for (const CMfgHoleChain* chain : FeaturesOf<CMfgHoleChain>(chains))
        CheckHoleChain(*chain, entries);
    const std::vector<const CMfgFeature*>& filletChains = document.getFeatures(kFilletChain);
    for (const CMfgCflChain* chain : FeaturesOf<CMfgCflChain>(filletChains))
        CheckFilletChain(*chain, entries);

    // Of findings with the same faces the last stays; one whose faces all lie in a finding
    // with more faces goes. A dropped finding still takes part in later comparisons.
    const std::size_t count = entries.findings.size();
    std::vector<std::vector<QELEntityId>> ids;
    for (const auto& finding : entries.findings)
        ids.push_back(EntitiesOf(*finding));
    std::vector<bool> dropped(count, false);
    for (std::size_t i = 0; i < count; ++i)
    {
        for (std::size_t j = i + 1; j < count; ++j)
        {
            if (ids[i].size() > ids[j].size())
            {
                if (ContainsAll(ids[i], ids[j]))
                    dropped[j] = true;
            }
            else if (ContainsAll(ids[j], ids[i]))
            {
                dropped[i] = true;
                break;
            }
        }
    }
    int droppedCount = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (dropped[i])
            ++droppedCount;
        else
            results.add(entries.findings[i].release());
    }
    results.SetNumRuns(entries.runs - droppedCount);
}
