#include "BoxTree.h"

#include <algorithm>

namespace vortell
{
struct BoxTree::Gathered
{
    // A gathered item, its position in the gathered list, and the centre of its box along the
    // axis being halved.
    struct Keyed
    {
        double key = 0.0;
        int position = 0;
        int item = 0;
    };

    std::size_t first = 0; // where the gathered items start in m_items
    std::vector<Vec3> centres;
    std::vector<Keyed> order;
};

namespace
{
// How many nodes halving makes of that many items.
std::size_t NodeCount(std::size_t items, std::size_t leafItems)
{
    if (items <= leafItems)
        return 1;
    return 1 + NodeCount(items / 2, leafItems) + NodeCount(items - items / 2, leafItems);
}
} // namespace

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

int BoxTree::buildNodes(std::size_t first, std::vector<Vec3> centres)
{
    Gathered gathered;
    gathered.first = first;
    gathered.centres = std::move(centres);
    const auto count = static_cast<int>(gathered.centres.size());
    gathered.order.reserve(gathered.centres.size());
    for (int i = 0; i < count; ++i)
        gathered.order.push_back({0.0, i, m_items[first + static_cast<std::size_t>(i)]});
    // The trees of one BoxTree are added one by one: room for a tree's nodes grows the array
    // by doubling at least, but a single large tree gets no more than it needs.
    const std::size_t needed = m_nodes.size() + NodeCount(gathered.centres.size(), kLeafItems);
    if (needed > m_nodes.capacity())
        m_nodes.reserve(std::max(needed, 2 * m_nodes.capacity()));
    const int root = build(gathered, 0, count);
    for (std::size_t i = 0; i < gathered.order.size(); ++i)
        m_items[first + i] = gathered.order[i].item;
    return root;
}

// A leaf's items are those of its stretch of the order.
int BoxTree::build(Gathered& gathered, int first, int count)
{
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    const auto begin = gathered.order.begin() + first;
    const auto end = begin + count;
    if (count <= static_cast<int>(kLeafItems))
    {
        Node& leaf = m_nodes[static_cast<std::size_t>(index)];
        leaf.link = static_cast<int>(gathered.first) + first;
        leaf.count = count;
        return index;
    }
    Box3 centres;
    for (auto entry = begin; entry != end; ++entry)
        centres.add(gathered.centres[static_cast<std::size_t>(entry->position)]);
    const Vec3 spread = centres.high - centres.low;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0
                     : spread.y >= spread.z                       ? 1
                                                                  : 2;
    for (auto entry = begin; entry != end; ++entry)
        entry->key = gathered.centres[static_cast<std::size_t>(entry->position)][axis];
    std::nth_element(begin, begin + count / 2, end,
                     [](const Gathered::Keyed& a, const Gathered::Keyed& b)
                     { return a.key < b.key; });
    build(gathered, first, count / 2);
    const int right = build(gathered, first + count / 2, count - count / 2);
    m_nodes[static_cast<std::size_t>(index)].link = right;
    return index;
}
} // namespace vortell
