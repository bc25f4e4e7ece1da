/*
 * Finds the holes close enough to a given hole to possibly fail a spacing limit, so that not every
 * pair has to be measured. Holes are grouped by the faces they start and end on. The first near
 * query on a face projects its holes onto the plane as 2D points, which are then sorted into a
 * grid of square cells. Queries may return too many partners but should never miss a near one;
 * when no bound can be given they return false and the caller goes through PartnersAfter.
 */
#include "HoleSpacingIndex.h"

#include "HoleUtils.h"

#include <MILSurface.h>
#include <MOD_FACE.h>

#include <algorithm>
#include <cmath>

namespace
{
// Below this an axis runs so nearly along the face that its crossing bounds nothing useful.
constexpr double kSmallestCosine = 1e-3;
// Relative and absolute slack on the reach, so that rounding never drops a near pair.
constexpr double kRelativeSlack = 1e-9;
constexpr double kAbsoluteSlack = 1e-9;

FRPosition AxisPosition(const SMFRHole& hole)
{
    double position[3] = {};
    hole.GetAxisPos(position);
    return FRPosition(position);
}

FRVector AxisDirection(const SMFRHole& hole)
{
    double direction[3] = {};
    hole.GetHoleAxis(direction);
    return FRVector(direction);
}

bool IsFinite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}
} // namespace

HoleSpacingIndex::HoleSpacingIndex(const std::vector<const SMFRHole*>& holes) : m_holes(holes)
{
    // Going through the holes in order leaves each group's indexes ascending, which the binary
    // searches below rely on.
    for (int i = 0; i < static_cast<int>(holes.size()); ++i)
    {
        const SMFRHole* hole = holes[i];
        if (!hole)
            continue;
        IFace* start = hole->GetStartSupportFace();
        IFace* end = hole->GetEndSupportFace();
        if (start)
            m_groups[start].indexes.push_back(i);
        // A hole that starts and ends on the same face is listed once, or its pairs would be
        // examined twice.
        if (end && end != start)
            m_groups[end].indexes.push_back(i);
    }
}

// Hole i must not be null. Its start face selects the group, while partners may start or end on
// that face.
std::vector<int> HoleSpacingIndex::PartnersAfter(int i) const
{
    const auto group = m_groups.find(m_holes[i]->GetStartSupportFace());
    if (group == m_groups.end())
        return {};
    const std::vector<int>& indexes = group->second.indexes;
    // Skips hole i and all before it: for indexes 0, 2, 5 and i = 2, only 5 remains.
    return {std::upper_bound(indexes.begin(), indexes.end(), i), indexes.end()};
}

int HoleSpacingIndex::CountPartnersAfter(int i) const
{
    const auto group = m_groups.find(m_holes[i]->GetStartSupportFace());
    if (group == m_groups.end())
        return 0;
    const std::vector<int>& indexes = group->second.indexes;
    return static_cast<int>(indexes.end() - std::upper_bound(indexes.begin(), indexes.end(), i));
}

// True means that out holds every partner that could be near, in ascending order; false means that
// nothing was decided and all partners must be measured.
bool HoleSpacingIndex::NearPartnersAfter(int i, double clearance, std::vector<int>& out)
{
    out.clear();
    const auto found = m_groups.find(m_holes[i]->GetStartSupportFace());
    // Without a group there are no partners, so the empty list is a complete answer.
    if (found == m_groups.end())
        return true;
    Group& group = found->second;
    Prepare(found->first, group);
    if (!group.bounded)
        return false;

    // Hole i's axis position, split into its foot on the plane and its height above it.
    const FRPosition point = AxisPosition(*m_holes[i]);
    const FRVector offset = point - group.origin;
    const double height = std::abs(dot(offset, group.normal));
    const double u = dot(offset, group.uAxis);
    const double v = dot(offset, group.vAxis);
    // A partner's axis line lies at least cosine times the in-plane distance of the two
    // crossings (less the height) from hole i's axis position.
    const double reach =
        std::max(0.0, (clearance + group.largestRadius + height) / group.smallestCosine) *
            (1.0 + kRelativeSlack) +
        kAbsoluteSlack;
    // Clearance 7, largest radius 1, height 0 and smallest cosine 0.5 give a reach of 16 plus
    // slack. An infinite reach or position can't be turned into cell numbers.
    if (!IsFinite(reach, u + v))
        return false;

    // A wider reach refills the grid with cells twice as wide, so refills stay few.
    if (group.cellSize < reach)
        Fill(group, 2.0 * reach);
    const auto cu = static_cast<std::int64_t>(std::floor(u / group.cellSize));
    const auto cv = static_cast<std::int64_t>(std::floor(v / group.cellSize));
    // A cell is at least as wide as the reach by now and the reach is above zero, so the span is
    // 1.
    const auto span = static_cast<std::int64_t>(std::ceil(reach / group.cellSize));
    // Looking up 3 by 3 cells pays off only with at least 9 members; smaller groups are measured
    // in full.
    if ((2 * span + 1) * (2 * span + 1) > static_cast<std::int64_t>(group.members.size()))
        return false;
    for (std::int64_t du = -span; du <= span; ++du)
    {
        for (std::int64_t dv = -span; dv <= span; ++dv)
        {
            const auto cell = group.cells.find(CellKey(cu + du, cv + dv));
            if (cell == group.cells.end())
                continue;
            for (const int position : cell->second)
            {
                const Member& member = group.members[position];
                // Cells cover more than the circle of the reach, so each member's own distance is
                // tested too.
                if (member.index > i && std::hypot(member.u - u, member.v - v) <= reach)
                    out.push_back(member.index);
            }
        }
    }
    // Cells are visited in grid order, so sorting restores the order in which PartnersAfter would
    // list the holes.
    std::sort(out.begin(), out.end());
    return true;
}

void HoleSpacingIndex::Prepare(IFace* faceKey, Group& group) const
{
    if (group.prepared)
        return;
    // Set before the checks, so a face that fails them is not tried again; its group simply stays
    // unbounded.
    group.prepared = true;
    const MOD_FACE face(faceKey);
    if (face.isNULL() || face.analytic_type() != MIL_SURF_PLANE)
        return;
    FRUnitVector normal;
    if (!MILSurface(face.geometry()).GetPlaneParams(group.origin, normal) || normal.is_zero())
        return;
    group.normal = normal;
    // The helper must not be nearly parallel to the normal, or their cross product would be close
    // to zero and give no usable axis.
    const FRVector helper = std::abs(normal.x()) < 0.9 ? FRVector(1, 0, 0) : FRVector(0, 1, 0);
    group.uAxis = (group.normal * helper).normalize();
    group.vAxis = group.normal * group.uAxis;
    const HoleUtils holeUtils;
    std::vector<Member> members;
    for (const int index : group.indexes)
    {
        const SMFRHole& hole = *m_holes[index];
        const FRVector axis = AxisDirection(hole).normalize();
        const double along = dot(axis, group.normal);
        const double cosine = std::abs(along);
        // Written as a negation so that a NaN cosine is refused as well. One such hole leaves the
        // whole group unbounded.
        if (!(cosine >= kSmallestCosine))
            return;
        const FRPosition position = AxisPosition(hole);
        // Slides along the axis to the plane: 5 above it with the axis along the normal gives a
        // step of -5.
        const FRPosition crossing =
            position + axis * (dot(group.origin - position, group.normal) / along);
        const FRVector offset = crossing - group.origin;
        const Member member{index, dot(offset, group.uAxis), dot(offset, group.vAxis)};
        if (!IsFinite(member.u, member.v))
            return;
        members.push_back(member);
        group.smallestCosine = std::min(group.smallestCosine, cosine);
        group.largestRadius = std::max(group.largestRadius, holeUtils.EffectiveHoleRadius(&hole));
    }
    // Reached only when every hole could be projected, so a bounded group has no member missing.
    group.members = std::move(members);
    group.bounded = true;
}

void HoleSpacingIndex::Fill(Group& group, double cellSize) const
{
    group.cellSize = cellSize;
    group.cells.clear();
    for (int position = 0; position < static_cast<int>(group.members.size()); ++position)
    {
        const Member& member = group.members[position];
        // Floor, unlike truncation, keeps cells equally wide across zero: -0.5 falls in cell -1,
        // not 0.
        group
            .cells[CellKey(static_cast<std::int64_t>(std::floor(member.u / cellSize)),
                           static_cast<std::int64_t>(std::floor(member.v / cellSize)))]
            .push_back(position);
    }
}

std::uint64_t HoleSpacingIndex::CellKey(std::int64_t cu, std::int64_t cv) const
{
    // The cast to 32 bits unsigned keeps a negative cv from overwriting the upper half: (1, -1)
    // gives 0x00000001FFFFFFFF. Cells 2^32 apart share a key, which the distance test in
    // NearPartnersAfter sorts out.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cu)) << 32) |
           static_cast<std::uint32_t>(cv);
}
