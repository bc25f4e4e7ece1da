#include "BoxTree.h"

#include <algorithm>

namespace vortell
{
struct BoxTree::Gathered
{
    // A gathered item and the centre of its box along the axis being halved.
    struct Keyed
    {
        double key = 0.0;
        int gathered = 0;
    };

    std::vector<FloatBox> boxes;
    std::vector<int> items;
    std::vector<Vec3> centres;
    std::vector<Keyed> order;
};

void BoxTree::Shrink()
{
    m_nodes.shrink_to_fit();
    m_items.shrink_to_fit();
    m_roots.shrink_to_fit();
}

int BoxTree::addRoot(const Root& root)
{
    m_roots.push_back(root);
    return static_cast<int>(m_roots.size()) - 1;
}

int BoxTree::addBuilt(std::size_t first, std::vector<FloatBox> boxes, std::vector<Vec3> centres)
{
    Gathered gathered;
    gathered.boxes = std::move(boxes);
    gathered.centres = std::move(centres);
    gathered.items.assign(m_items.begin() + static_cast<std::ptrdiff_t>(first), m_items.end());
    m_items.resize(first);
    const auto count = static_cast<int>(gathered.items.size());
    gathered.order.reserve(gathered.boxes.size());
    for (int i = 0; i < count; ++i)
        gathered.order.push_back({0.0, i});
    // Halving stops at kLeafItems, so every leaf holds two items or more.
    m_nodes.reserve(m_nodes.size() + static_cast<std::size_t>(count) - 1);
    return addRoot({build(gathered, 0, count), static_cast<int>(first), count});
}

// Leaves take the union of their items' boxes, inner nodes that of their children's.
int BoxTree::build(Gathered& gathered, int first, int count)
{
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    const auto begin = gathered.order.begin() + first;
    const auto end = begin + count;
    if (count <= static_cast<int>(kLeafItems))
    {
        FloatBox box;
        for (auto entry = begin; entry != end; ++entry)
        {
            const auto item = static_cast<std::size_t>(entry->gathered);
            box.add(gathered.boxes[item]);
            m_items.push_back(gathered.items[item]);
        }
        Node& leaf = m_nodes[static_cast<std::size_t>(index)];
        leaf.box = box;
        leaf.link = static_cast<int>(m_items.size()) - count;
        leaf.count = count;
        return index;
    }
    Box3 centres;
    for (auto entry = begin; entry != end; ++entry)
        centres.add(gathered.centres[static_cast<std::size_t>(entry->gathered)]);
    const Vec3 spread = centres.high - centres.low;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0
                     : spread.y >= spread.z                       ? 1
                                                                  : 2;
    for (auto entry = begin; entry != end; ++entry)
        entry->key = gathered.centres[static_cast<std::size_t>(entry->gathered)][axis];
    std::nth_element(begin, begin + count / 2, end,
                     [](const Gathered::Keyed& a, const Gathered::Keyed& b)
                     { return a.key < b.key; });
    const int left = build(gathered, first, count / 2);
    const int right = build(gathered, first + count / 2, count - count / 2);
    FloatBox box = m_nodes[static_cast<std::size_t>(left)].box;
    box.add(m_nodes[static_cast<std::size_t>(right)].box);
    Node& node = m_nodes[static_cast<std::size_t>(index)];
    node.box = box;
    node.link = right;
    return index;
}
} // namespace vortell
