/*
 * Reports holes whose axis runs through a cavity, by rebuilding the cavity as a swept solid and
 * casting a ray along the axis to see whether it is met before the hole ends. execute keeps the
 * model in m_modelDoc for one run, since the ray cast needs it, and fills the box map before the
 * first hole is tested. Single holes bring their own axis segment; chains and compound holes get
 * one from their members' extents. Related cavities are tried first, then nearby ones from the
 * map, and the first hit ends the search.
 */
#include "HolesIntersectingCavityRule.h"

#include "CavityBoxMap.h"
#include "FeaturesOf.h"
#include "HoleParts.h"
#include "HolesIntersectingCavityResult.h"
#include "MaxDrillSize.h"

#include <CMfgCounterBoreHole.h>
#include <CMfgCounterDrillHole.h>
#include <CMfgCounterSunkHole.h>
#include <CMfgMillingFeature.h>
#include <CMfgSimpleHole.h>
#include <CMfgTaperHole.h>
#include <CompareWithLimit.h>
#include <FRResolution.h>
#include <FRUnitVector.h>
#include <GeomTolerance.h>
#include <MILBody.h>
#include <MILFace.h>
#include <MILSheet.h>
#include <MIL_MODELER.h>
#include <MODENT_LIST.h>
#include <MOD_FACE.h>
#include <MachiningFeatureTypes.h>
#include <QELMTDocument.h>
#include <QELResultSet.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace
{
constexpr UINT kNameId = 12;
// Each end of a hole's axis segment is pulled in by this much, so that a hole that only
// starts or ends on a cavity does not cross it.
constexpr double kEndInset = 0.001;
// The box of a hole's curved faces grows by this much before it is compared.
constexpr double kHoleBoxMargin = 0.001;
// Meetings of the ray nearer its base than this do not count.
constexpr double kRayMinDistance = 1e-5;
constexpr int kHoleTypes[] = {1, 2, 10, 11, 12, 13, 14, 15, 16};
constexpr int kCavityTypes[] = {4, 6, 7, 28};
constexpr int kChainKind10 = 10;

bool IsCavityType(int type)
{
    return std::ranges::find(kCavityTypes, type) != std::end(kCavityTypes);
}

// Null entries are kept, so callers have to check each pointer before use.
std::vector<const CMfgObject*> ValuesOf(const CMfgList<CMfgObject*>& list)
{
    std::vector<const CMfgObject*> values;
    for (int i = 0; i < list.GetCount(); ++i)
        values.push_back(list.GetAt(i)->value);
    return values;
}

bool Holds(const std::vector<const CMfgObject*>& objects, const CMfgObject* object)
{
    return std::ranges::find(objects, object) != objects.end();
}

// The box of the hole's faces that are not planar (its walls, cones and floors of revolution).
FRBox CurvedFacesBox(const CMfgFeature& hole)
{
    FRFaceList faces;
    hole.GetFaceList(faces);
    FRBox box;
    for (int i = 0; i < faces.GetCount(); ++i)
    {
        IFace* face = faces.GetAt(i);
        if (!MILFace(face).is_planar())
            box |= MOD_FACE(face).get_box();
    }
    return box;
}

// Whether the hole has a cavity to be tested against: one the kernel relates to it, or any
// cavity of the part.
bool HasCavityToTest(const CMfgFeature& hole, const CavityBoxMap& map)
{
    // One cavity in the map settles it without asking for the related features. With an empty map
    // a related feature can still be of a cavity type.
    if (map.size() != 0)
        return true;
    CMfgList<CMfgObject*> parentList;
    CMfgList<CMfgObject*> otherList;
    hole.GetParentFeatures(parentList);
    hole.GetInteractingFeatures(otherList);
    const auto isCavity = [](const CMfgObject* object)
    { return object && IsCavityType(object->GetType()); };
    return std::ranges::any_of(ValuesOf(parentList), isCavity) ||
           std::ranges::any_of(ValuesOf(otherList), isCavity);
}

// A chain of type 2 or 10 is left out when a single-hole member is too wide; members of
// other kinds are not measured.
bool HasTooWideMember(const CMfgHoleChain& chain)
{
    SingleHoleCast asSingleHole;
    return std::ranges::any_of(chain.members(),
                               [&asSingleHole](const CMfgObject* member)
                               {
                                   const CMfgHoleFeature* hole = asSingleHole(member);
                                   return hole && !IsWithinDrillSize(*hole);
                               });
}
} // namespace

HolesIntersectingCavityRule::HolesIntersectingCavityRule(QELRuleType_e ruleType)
    : CMachiningRuleBase(ruleType, kNameId, L"holeintersectingrule.html")
{
}

HolesIntersectingCavityRule::~HolesIntersectingCavityRule() = default;

void HolesIntersectingCavityRule::initializeParamStorage() {}

// Gives -5 for a null argument, -4 for a document that is not a valid machining document or has no
// model, -3 when the rule is not active, and 0 after a full run, with or without findings.
LONG HolesIntersectingCavityRule::execute(const QELDocument*& document,
                                          QELResultSet*& resultSet) const
{
    if (!document || !resultSet)
        return -5;
    const auto* machining = dynamic_cast<const QELMTDocument*>(document);
    if (!machining)
        return -4;
    const CComPtr<IModelDoc2> host = machining->getVODoc();
    if (!host)
        return -4;
    // Set before the release guard is built, so that the guard's destructor drops the model on
    // each return below, the early ones included.
    m_modelDoc = CComQIPtr<IModelDoc>(host);
    if (!m_modelDoc)
        return -4;
    // The engine keeps retired rules alive for the result sets that point at them, so a
    // document kept beyond the run would never be let go.
    const struct DocumentRelease
    {
        CComPtr<IModelDoc>& document;
        ~DocumentRelease() { document.Release(); }
    } release{m_modelDoc};
    // One map serves the whole run. It is filled at the first hole type that has features, so a
    // part without holes never has its cavities measured, and collected prevents a second fill
    // even when the map stays empty.
    CavityBoxMap map;
    bool collected = false;
    if (!m_active)
        return -3;
    if (!machining->isValid())
        return -4;
    for (int type : kHoleTypes)
    {
        const std::vector<const CMfgFeature*>& features = machining->getFeatures(type);
        if (!features.empty() && !collected)
        {
            CollectCavityBoxes(*machining, map);
            collected = true;
        }
        switch (type)
        {
        case MfgSingleHole:
            CheckSingleHoles(features, map, *resultSet);
            break;
        case MfgHoleChain:
        case kChainKind10:
            CheckHoleChains(features, map, *resultSet);
            break;
        case MfgCounterBoreHole:
            CheckCompoundHoles(features, type, &CMfgCounterBoreHole::GetBoreDiameter, map,
                               *resultSet);
            break;
        case MfgCounterDrillHole:
            CheckCompoundHoles(features, type, &CMfgCounterDrillHole::GetDrillDiameter, map,
                               *resultSet);
            break;
        case MfgCounterSunkHole:
            CheckCompoundHoles(features, type, &CMfgCounterSunkHole::GetSinkDiameter, map,
                               *resultSet);
            break;
        case MfgSimpleHole:
            CheckCompoundHoles(features, type, &CMfgSimpleHole::GetHoleDiameter, map, *resultSet);
            break;
        case MfgTaperHole:
            CheckCompoundHoles(features, type, &CMfgTaperHole::GetHoleDiameter, map, *resultSet);
            break;
        default:
            // Type 16 is read, which may build the boxes, but nothing examines it.
            break;
        }
    }
    return 0;
}

void HolesIntersectingCavityRule::CollectCavityBoxes(const QELMTDocument& document,
                                                     CavityBoxMap& map)
{
    for (int type : kCavityTypes)
    {
        for (const CMfgFeature* cavity : document.getFeatures(type))
        {
            if (!cavity)
                continue;
            FRFaceList faces;
            cavity->GetFaceList(faces);
            FRBox box;
            for (int i = 0; i < faces.GetCount(); ++i)
                box |= MOD_FACE(faces.GetAt(i)).get_box();
            map.Insert(cavity, box);
        }
    }
}

// Finds the two extent points of the chain that lie farthest apart and returns them, pulled in at
// both ends, as start and end in the direction of the chain's axis. Returns false for a chain
// without members and then leaves start and end as they were.
bool HolesIntersectingCavityRule::GetChainAxisSegment(const CMfgHoleChain& chain, FRPosition& start,
                                                      FRPosition& end)
{
    const std::span<CMfgObject* const> members = chain.members();
    if (members.empty())
        return false;
    const FRUnitVector u(FRVector(ChainAxisOf(chain).values));
    std::vector<FRPosition> points;
    points.reserve(2 * members.size() + 2);
    for (const CMfgObject* member : members)
    {
        // Members that are not holes add no points; the chain's own extents below make sure that
        // there are at least two.
        if (const auto* hole = dynamic_cast<const CMfgHoleFeature*>(member))
        {
            points.push_back(hole->GetFeatureUpperMaxExtent());
            points.push_back(hole->GetFeatureLowerMaxExtent());
        }
    }
    points.push_back(chain.GetChainUpperMaxExtent());
    points.push_back(chain.GetChainLowerMaxExtent());

    // The greatest distance is settled first, and the second pass then picks a pair by comparing
    // against it. That pass does not stop at its first match, so of several matching pairs the
    // last one wins.
    double longest = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (const double d = (points[j] - points[i]).len(); CompareWithLimit(6, longest, d))
                longest = d;
    FRPosition a = points.front();
    FRPosition b = points.front();
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        for (std::size_t j = i + 1; j < points.size(); ++j)
        {
            if (CompareWithLimit(3, (points[j] - points[i]).len(), longest))
            {
                a = points[i];
                b = points[j];
            }
        }
    }
    const FRVector inset = u * kEndInset;
    // The pair can come in either direction, so it is turned to run along u. With u = (0,0,1), a
    // at z = 10 and b at z = 0, a - b points along u, so start is z = 0.001 and end is z = 9.999.
    // Without the turn the insets would lengthen the segment instead of shortening it.
    if ((a - b).normalize() == u)
    {
        start = b + inset;
        end = a - inset;
    }
    else
    {
        start = a + inset;
        end = b - inset;
    }
    return true;
}

// True as soon as one face of the hole is adjacent to one of the cavity. With 6 cavity faces and 3
// hole faces this can take 18 queries, which is why the box test runs before it.
bool HolesIntersectingCavityRule::AreFeaturesAdjacent(const CMfgFeature& hole,
                                                      const CMfgFeature& cavity)
{
    FRFaceList holeFaces;
    FRFaceList cavityFaces;
    hole.GetFaceList(holeFaces);
    cavity.GetFaceList(cavityFaces);
    for (int i = 0; i < cavityFaces.GetCount(); ++i)
    {
        const MOD_FACE cavityFace(cavityFaces.GetAt(i));
        for (int j = 0; j < holeFaces.GetCount(); ++j)
        {
            int flag = 0;
            if (cavityFace.IsAdjacent(MOD_FACE(holeFaces.GetAt(j)), flag))
                return true;
        }
    }
    return false;
}

// The cheap tests come first: the cavities the kernel relates to the hole, then, of the
// others, those whose box meets the hole's (found through the box tree) and that touch it.
HolesIntersectingCavityResult* HolesIntersectingCavityRule::CheckHoleAgainstCavities(
    const CMfgFeature& hole, const FRVector& axis, const FRPosition& start, const FRPosition& end,
    const CavityBoxMap& map) const
{
    // These two lists are used twice: their cavities are tested first without a box or adjacency
    // check, and later they keep the same cavities from being tested again when the map returns
    // them.
    CMfgList<CMfgObject*> parentList;
    CMfgList<CMfgObject*> otherList;
    hole.GetParentFeatures(parentList);
    hole.GetInteractingFeatures(otherList);
    const std::vector<const CMfgObject*> parents = ValuesOf(parentList);
    const std::vector<const CMfgObject*> others = ValuesOf(otherList);
    for (const std::vector<const CMfgObject*>* related : {&parents, &others})
    {
        for (const CMfgObject* cavity : *related)
        {
            // The first finding is returned at once, so a hole crossing three cavities still gives
            // one result, with the faces of the first one found.
            if (HolesIntersectingCavityResult* finding =
                    CheckHoleAgainstCavity(hole, cavity, axis, start, end))
                return finding;
        }
    }
    // Measuring the hole's faces costs more than the rest of the test: not for a part without
    // cavities.
    if (map.size() == 0)
        return nullptr;
    FRBox holeBox = CurvedFacesBox(hole);
    // Growing the box lets a cavity whose box only touches the hole's, or misses it by less than
    // 0.001, still be considered.
    holeBox.offset(kHoleBoxMargin);
    for (const CMfgFeature* cavity : map.Overlapping(holeBox))
    {
        if (!cavity || Holds(parents, cavity) || Holds(others, cavity) ||
            !AreFeaturesAdjacent(hole, *cavity))
            continue;
        if (HolesIntersectingCavityResult* finding =
                CheckHoleAgainstCavity(hole, cavity, axis, start, end))
            return finding;
    }
    return nullptr;
}

// Returns a new result when the axis segment crosses the cavity; it travels up through
// CheckHoleAgainstCavities to CheckHole, which gives it to the result set. Null covers the other
// outcomes: another feature type, a profile that cannot be read, a failed sweep or a clear axis.
HolesIntersectingCavityResult* HolesIntersectingCavityRule::CheckHoleAgainstCavity(
    const CMfgFeature& hole, const CMfgObject* object, const FRVector& axis,
    const FRPosition& start, const FRPosition& end) const
{
    if (!object || !IsCavityType(object->GetType()))
        return nullptr;
    const auto* cavity = dynamic_cast<const CMfgMillingFeature*>(object);
    if (!cavity)
        return nullptr;
    const double depth = cavity->GetMaxDepth();
    double direction[3] = {0.0, 0.0, 0.0};
    cavity->GetAxis(direction);
    const FRVector dir(direction);
    FRVector sweep = dir * depth;
    MOD_BODY sheet = cavity->GetTopProfileSheet().body();
    // Without a top profile the floor's outline is swept back up to the opening.
    if (sheet.isNULL())
    {
        FRFaceList ends;
        cavity->GetCreatedEndFaces(ends);
        // With no end face or with several there is no single floor outline to sweep, so the
        // cavity is passed over.
        if (ends.GetCount() != 1)
            return nullptr;
        MODENT_LIST edges;
        MILFace(ends.GetAt(0)).GetAllExternalEdges(edges);
        sheet = MIL_MODELER::mil_modeler.CreateProfileSheetBody(edges, nullptr, 0.0,
                                                                FRUnitVector(dir), 1, 0);
        // The floor's outline lies at the far end, so the sweep turns round. For a direction of
        // (0,0,-1) and a depth of 5, (0,0,-5) becomes (0,0,5) and fills the same depth range.
        sweep = -sweep;
    }
    MOD_BODY solid;
    if (!MOD_BODY::Sweep(sheet, sweep, cavity->GetDraftAngle(), solid) || solid.isNULL())
        return nullptr;
    if (IsAxisClearOfBody(MILBody(solid).GetKernelData(), start, axis, GeomTolerance, end))
        return nullptr;
    std::vector<QELEntityId> faces = QELMTDocument::getFeatureFaces(&hole);
    const std::vector<QELEntityId> cavityFaces = QELMTDocument::getFeatureFaces(cavity);
    faces.insert(faces.end(), cavityFaces.begin(), cavityFaces.end());
    return new HolesIntersectingCavityResult(faces);
}

// Casts one ray from base along axis and looks for a hit on the body that lies before end. True
// means that no such hit was found, and it is also the answer when the test cannot be made: no
// model, no body, a negative tolerance, an axis close to zero or a failed cast.
bool HolesIntersectingCavityRule::IsAxisClearOfBody(IUnknown* body, const FRPosition& base,
                                                    const FRVector& axis, double tolerance,
                                                    const FRPosition& end) const
{
    if (!m_modelDoc || !body || tolerance < 0.0)
        return true;
    if (std::abs(axis.x()) <= GeomTolerance && std::abs(axis.y()) <= GeomTolerance &&
        std::abs(axis.z()) <= GeomTolerance)
        return true;
    const FRUnitVector u = axis.normalize();
    CComQIPtr<IBody> rayBody(body);
    if (!rayBody)
        return true;
    IBody* bodies[] = {rayBody.p};
    const double basePoint[3] = {base.x(), base.y(), base.z()};
    const double direction[3] = {u.x(), u.y(), u.z()};
    LONG hits = 0;
    if (m_modelDoc->CastRays(bodies, 1, basePoint, direction, 1, voRayAllHits, tolerance,
                             kRayMinDistance, &hits) != S_OK ||
        hits <= 0)
        return true;
    // Each hit takes 6 values and one more is allotted at the end, so 2 hits give 13. Hit k starts
    // at 6k, and its point is in values 3 to 5 of its group.
    std::vector<double> values(6 * static_cast<std::size_t>(hits) + 1, -1.0);
    m_modelDoc->GetRayHits(static_cast<LONG>(values.size()), values.data());
    for (LONG k = 0; k < hits; ++k)
    {
        const double* v = &values[6 * static_cast<std::size_t>(k)];
        // The ray runs on past the hole, so a hit counts only when it lies before end. With u =
        // (0,0,1) and end at z = 9.999, a hit at z = 4 gives w = (0,0,-1), parallel to u but
        // opposite, and the axis is not clear; a hit at z = 12 gives w = u and is ignored.
        const FRUnitVector w = (FRPosition(v[3], v[4], v[5]) - end).normalize();
        // A hit before the end lies back along the axis from it.
        if (parallel(w, u) && !(w == u))
            return false;
    }
    return true;
}

void HolesIntersectingCavityRule::CheckHole(const CMfgFeature& hole, const FRVector& axis,
                                            const FRPosition& start, const FRPosition& end,
                                            const CavityBoxMap& map, QELResultSet& results) const
{
    if (HolesIntersectingCavityResult* finding =
            CheckHoleAgainstCavities(hole, axis, start, end, map))
        results.add(finding);
}

void HolesIntersectingCavityRule::CheckChain(const CMfgHoleChain& chain, const CavityBoxMap& map,
                                             QELResultSet& results) const
{
    // Working out the axis costs more than the rest of the test: not for a chain without a
    // cavity to test.
    if (!HasCavityToTest(chain, map))
        return;
    FRPosition start;
    FRPosition end;
    if (GetChainAxisSegment(chain, start, end))
        CheckHole(chain, FRVector(ChainAxisOf(chain).values), start, end, map, results);
}

// The axis runs from where the hole is entered to where it ends.
void HolesIntersectingCavityRule::CheckSingleHoles(const std::vector<const CMfgFeature*>& holes,
                                                   const CavityBoxMap& map,
                                                   QELResultSet& results) const
{
    for (const CMfgHoleFeature* hole : FeaturesOf<CMfgHoleFeature>(holes))
    {
        if (!IsWithinDrillSize(*hole))
            continue;
        const FRVector axis(AxisOf(*hole).values);
        // Both ends are brought onto the line through the lower extent along the axis, as the
        // extents themselves can lie off it. With the ends at 0 and 20 along u, the segment runs
        // from 0.001 to 19.999.
        const FRUnitVector u = axis.normalize();
        const FRPosition linePoint = hole->GetFeatureLowerMaxExtent();
        const FRPosition first = hole->GetSecondEndMaxExtent().project(linePoint, u);
        const FRPosition last = hole->GetFirstEndMinExtent().project(linePoint, u);
        CheckHole(*hole, axis, first + u * kEndInset, last - u * kEndInset, map, results);
    }
}

void HolesIntersectingCavityRule::CheckHoleChains(const std::vector<const CMfgFeature*>& chains,
                                                  const CavityBoxMap& map,
                                                  QELResultSet& results) const
{
    for (const CMfgHoleChain* chain : FeaturesOf<CMfgHoleChain>(chains))
    {
        if (!HasTooWideMember(*chain))
            CheckChain(*chain, map, results);
    }
}

// Instantiated from execute with the diameter accessor that fits each class. Once the diameter
// passes, the compound hole is treated as a chain, so its axis comes from GetChainAxisSegment.
template <class Hole>
void HolesIntersectingCavityRule::CheckCompoundHoles(const std::vector<const CMfgFeature*>& holes,
                                                     int type, double (Hole::*diameter)() const,
                                                     const CavityBoxMap& map,
                                                     QELResultSet& results) const
{
    for (const Hole* hole : FeaturesOf<Hole>(holes))
    {
        // The feature's own type has to match as well as its class, so that a hole is measured
        // only by the diameter passed for its type.
        if (hole->GetType() == type && !ExceedsMaxDrillSize((hole->*diameter)()))
            CheckChain(*hole, map, results);
    }
}
