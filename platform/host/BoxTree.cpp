#include "BoxTree.h"

#include <algorithm>
#include <utility>

namespace vortell
{
namespace
{
constexpr int kLeafItems = 4;
} // namespace

BoxTree::BoxTree(std::vector<Box3> boxes) : m_boxes(std::move(boxes))
{
    const auto items = static_cast<std::size_t>(
        std::ranges::count_if(m_boxes, [](const Box3& box) { return !box.isEmpty(); }));
    if (items <= static_cast<std::size_t>(kLeafItems))
        return;
    m_order.reserve(items);
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
    {
        if (!m_boxes[i].isEmpty())
            m_order.push_back(static_cast<int>(i));
    }
    // Halving stops at kLeafItems, so every leaf holds two items or more.
    m_nodes.reserve(items - 1);
    Build(0, static_cast<int>(m_order.size()));
}

int BoxTree::Build(int first, int count)
{
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    Box3 box;
    Box3 centres;
    for (int i = first; i < first + count; ++i)
    {
        const Box3& itemBox =
            m_boxes[static_cast<std::size_t>(m_order[static_cast<std::size_t>(i)])];
        box.add(itemBox);
        centres.add(itemBox.centre());
    }
    m_nodes[static_cast<std::size_t>(index)].box = box;
    if (count <= kLeafItems)
    {
        m_nodes[static_cast<std::size_t>(index)].first = first;
        m_nodes[static_cast<std::size_t>(index)].count = count;
        return index;
    }
    const Vec3 spread = centres.high - centres.low;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0
                     : spread.y >= spread.z                       ? 1
                                                                  : 2;
    const auto begin = m_order.begin() + first;
    std::nth_element(begin, begin + count / 2, begin + count,
                     [&](int a, int b)
                     {
                         return m_boxes[static_cast<std::size_t>(a)].centre()[axis] <
                                m_boxes[static_cast<std::size_t>(b)].centre()[axis];
                     });
    const int left = Build(first, count / 2);
    const int right = Build(first + count / 2, count - count / 2);
    m_nodes[static_cast<std::size_t>(index)].left = left;
    m_nodes[static_cast<std::size_t>(index)].right = right;
    return index;
}
} // namespace vortell
