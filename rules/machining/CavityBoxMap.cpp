/*
 * Finds the cavities whose boxes meet a given box, through a tree of boxes instead of a test
 * against each one. Insert only stores a box and marks the tree stale; the next call of
 * Overlapping rebuilds it whole. The cavities found come in the order of m_boxes, not of the tree,
 * because each entry carries its rank in that order.
 */
#include "CavityBoxMap.h"

#include <algorithm>

namespace
{
constexpr int kLeafSize = 4;

bool Meet(const FRBox& a, const FRBox& b)
{
    return !(a & b).is_empty();
}

double Coordinate(const FRPosition& p, int axis)
{
    return axis == 0 ? p.x() : axis == 1 ? p.y() : p.z();
}
} // namespace

// A cavity already present keeps its first box, and the tree stays valid.
void CavityBoxMap::Insert(const CMfgFeature* cavity, const FRBox& box)
{
    if (m_boxes.emplace(cavity, box).second)
        m_indexed = false;
}

// Empty boxes meet nothing and stay out of the tree.
void CavityBoxMap::Index() const
{
    m_keys.clear();
    m_entries.clear();
    m_nodes.clear();
    for (const auto& [cavity, box] : m_boxes)
    {
        if (!box.is_empty())
            m_entries.push_back({box, static_cast<int>(m_keys.size())});
        // Stored for an empty box too, so that each rank, read before this push, is the key's
        // place in m_keys.
        m_keys.push_back(cavity);
    }
    if (!m_entries.empty())
        Build(0, static_cast<int>(m_entries.size()));
    m_indexed = true;
}

// Splits the entries at the median of their middles along the longest side of the box
// around those middles.
int CavityBoxMap::Build(int first, int count) const
{
    const int index = static_cast<int>(m_nodes.size());
    // Reserves the node's place before its children are built, so the root is node 0, where the
    // search starts. The node is filled by index later, since the recursion grows m_nodes and
    // would invalidate a reference.
    m_nodes.push_back({});
    const auto begin = m_entries.begin() + first;
    const auto end = begin + count;
    FRBox box;
    FRBox middles;
    for (auto it = begin; it != end; ++it)
    {
        box |= it->box;
        middles |= it->box.mid();
    }
    if (count <= kLeafSize)
    {
        m_nodes[static_cast<std::size_t>(index)] = {box, first, count, -1, -1};
        return index;
    }
    const double sides[3] = {middles.x_range().length(), middles.y_range().length(),
                             middles.z_range().length()};
    const int axis = static_cast<int>(std::max_element(sides, sides + 3) - sides);
    // Halving by count ends the recursion even when all middles coincide: 9 entries give 4 and 5,
    // and the 5 give 2 and 3.
    const int half = count / 2;
    std::nth_element(begin, begin + half, end,
                     [axis](const Entry& a, const Entry& b)
                     { return Coordinate(a.box.mid(), axis) < Coordinate(b.box.mid(), axis); });
    const int left = Build(first, half);
    const int right = Build(first + half, count - half);
    // A count of 0 marks an inner node; a leaf holds at least one entry.
    m_nodes[static_cast<std::size_t>(index)] = {box, 0, 0, left, right};
    return index;
}

std::vector<const CMfgFeature*> CavityBoxMap::Overlapping(const FRBox& box) const
{
    if (!m_indexed)
        Index();
    std::vector<int> ranks;
    if (box.is_empty() || m_nodes.empty())
        return {};
    std::vector<int> pending{0};
    while (!pending.empty())
    {
        const Node& node = m_nodes[static_cast<std::size_t>(pending.back())];
        pending.pop_back();
        // A node's box covers the entries below it, so a miss drops the whole branch.
        if (!Meet(node.box, box))
            continue;
        if (node.count == 0)
        {
            pending.push_back(node.left);
            pending.push_back(node.right);
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i)
        {
            const Entry& entry = m_entries[static_cast<std::size_t>(i)];
            if (Meet(entry.box, box))
                ranks.push_back(entry.rank);
        }
    }
    std::ranges::sort(ranks);
    std::vector<const CMfgFeature*> found;
    found.reserve(ranks.size());
    for (int rank : ranks)
        found.push_back(m_keys[static_cast<std::size_t>(rank)]);
    return found;
}
