#include "BoxTree.h"

#include <algorithm>

namespace vortell
{
namespace
{
constexpr int kLeafItems = 4;
} // namespace

void BoxTree::Shrink()
{
    m_scratchBoxes = std::vector<Box3>();
    m_scratchItems = std::vector<int>();
    m_scratchCentres = std::vector<Vec3>();
    m_scratchOrder = std::vector<Keyed>();
    m_nodes.shrink_to_fit();
    m_items.shrink_to_fit();
    m_roots.shrink_to_fit();
}

int BoxTree::addGathered()
{
    const int tree = static_cast<int>(m_roots.size());
    const auto count = static_cast<int>(m_scratchItems.size());
    Root& root = m_roots.emplace_back();
    root.first = static_cast<int>(m_items.size());
    root.count = count;
    if (count <= kLeafItems)
    {
        m_items.insert(m_items.end(), m_scratchItems.begin(), m_scratchItems.end());
        return tree;
    }
    m_scratchCentres.clear();
    m_scratchOrder.clear();
    for (int i = 0; i < count; ++i)
    {
        m_scratchCentres.push_back(m_scratchBoxes[static_cast<std::size_t>(i)].centre());
        m_scratchOrder.push_back({0.0, i});
    }
    // Halving stops at kLeafItems, so every leaf holds two items or more.
    m_nodes.reserve(m_nodes.size() + static_cast<std::size_t>(count) - 1);
    m_items.reserve(m_items.size() + static_cast<std::size_t>(count));
    root.node = build(0, count);
    return tree;
}

// Leaves take the union of their items' boxes, inner nodes that of their children's.
int BoxTree::build(int first, int count)
{
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    const auto begin = m_scratchOrder.begin() + first;
    const auto end = begin + count;
    if (count <= kLeafItems)
    {
        Box3 box;
        for (auto entry = begin; entry != end; ++entry)
        {
            const auto gathered = static_cast<std::size_t>(entry->gathered);
            box.add(m_scratchBoxes[gathered]);
            m_items.push_back(m_scratchItems[gathered]);
        }
        Node& leaf = m_nodes[static_cast<std::size_t>(index)];
        leaf.box = box;
        leaf.link = static_cast<int>(m_items.size()) - count;
        leaf.count = count;
        return index;
    }
    Box3 centres;
    for (auto entry = begin; entry != end; ++entry)
        centres.add(m_scratchCentres[static_cast<std::size_t>(entry->gathered)]);
    const Vec3 spread = centres.high - centres.low;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0
                     : spread.y >= spread.z                       ? 1
                                                                  : 2;
    for (auto entry = begin; entry != end; ++entry)
        entry->key = m_scratchCentres[static_cast<std::size_t>(entry->gathered)][axis];
    std::nth_element(begin, begin + count / 2, end,
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    const int left = build(first, count / 2);
    const int right = build(first + count / 2, count - count / 2);
    Box3 box = m_nodes[static_cast<std::size_t>(left)].box;
    box.add(m_nodes[static_cast<std::size_t>(right)].box);
    Node& node = m_nodes[static_cast<std::size_t>(index)];
    node.box = box;
    node.link = right;
    return index;
}
} // namespace vortell
