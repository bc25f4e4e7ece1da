// A tree of boxes over numbered items (faces of a body, edges of a face), halved along
// the axis of widest spread down to a few items per leaf, so that a query that is local
// (along a ray, near a box, near a point) visits about the logarithm of the items.
#pragma once

#include "Box3.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vortell
{
class BoxTree
{
public:
    BoxTree() = default;
    // Items with an empty box are left out of every query.
    explicit BoxTree(std::vector<Box3> boxes);

    // Calls visit(item, from, to) for each item whose box the ray base + t * direction,
    // t in [from, to], passes within `margin`, with the part of [from, to] inside that box.
    // `to` may be lowered by the visitor to end the walk sooner.
    template <class Visit>
    void ForEachOnRay(const Vec3& base, const Vec3& direction, double from, double& to,
                      double margin, Visit visit) const
    {
        if (m_nodes.empty())
        {
            for (int item = 0; item < static_cast<int>(m_boxes.size()); ++item)
            {
                double itemFrom = from;
                double itemTo = to;
                if (!m_boxes[static_cast<std::size_t>(item)].isEmpty() &&
                    m_boxes[static_cast<std::size_t>(item)].clipRay(base, direction, margin,
                                                                    itemFrom, itemTo))
                    visit(item, itemFrom, itemTo);
            }
            return;
        }
        std::vector<int> pending{0};
        while (!pending.empty())
        {
            const Node& node = m_nodes[static_cast<std::size_t>(pending.back())];
            pending.pop_back();
            double enter = from;
            double leave = to;
            if (!node.box.clipRay(base, direction, margin, enter, leave))
                continue;
            if (node.left >= 0)
            {
                pending.push_back(node.left);
                pending.push_back(node.right);
                continue;
            }
            for (int i = node.first; i < node.first + node.count; ++i)
            {
                const int item = m_order[static_cast<std::size_t>(i)];
                double itemFrom = from;
                double itemTo = to;
                if (m_boxes[static_cast<std::size_t>(item)].clipRay(base, direction, margin,
                                                                    itemFrom, itemTo))
                    visit(item, itemFrom, itemTo);
            }
        }
    }

    // Calls visit(item) for each item whose box comes within `margin` of the box.
    template <class Visit>
    void ForEachNear(const Box3& box, double margin, Visit visit) const
    {
        const auto near = [&](const Box3& other)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                if (other.low[axis] > box.high[axis] + margin ||
                    other.high[axis] < box.low[axis] - margin)
                    return false;
            }
            return true;
        };
        if (box.isEmpty())
            return;
        if (m_nodes.empty())
        {
            for (int item = 0; item < static_cast<int>(m_boxes.size()); ++item)
                if (!m_boxes[static_cast<std::size_t>(item)].isEmpty() &&
                    near(m_boxes[static_cast<std::size_t>(item)]))
                    visit(item);
            return;
        }
        std::vector<int> pending{0};
        while (!pending.empty())
        {
            const Node& node = m_nodes[static_cast<std::size_t>(pending.back())];
            pending.pop_back();
            if (!near(node.box))
                continue;
            if (node.left >= 0)
            {
                pending.push_back(node.left);
                pending.push_back(node.right);
                continue;
            }
            for (int i = node.first; i < node.first + node.count; ++i)
            {
                const int item = m_order[static_cast<std::size_t>(i)];
                if (near(m_boxes[static_cast<std::size_t>(item)]))
                    visit(item);
            }
        }
    }

    // The least of measure(item) over the items, for a measure never below the distance
    // from the point to the item's box; infinite without items.
    template <class Measure>
    double Least(const Vec3& point, Measure measure) const
    {
        double least = std::numeric_limits<double>::infinity();
        if (m_nodes.empty())
        {
            for (int item = 0; item < static_cast<int>(m_boxes.size()); ++item)
                if (!m_boxes[static_cast<std::size_t>(item)].isEmpty())
                    least = std::min(least, measure(item));
            return least;
        }
        std::vector<int> pending{0};
        while (!pending.empty())
        {
            const Node& node = m_nodes[static_cast<std::size_t>(pending.back())];
            pending.pop_back();
            if (DistanceToBox(node.box, point) >= least)
                continue;
            if (node.left >= 0)
            {
                // The nearer child last, so that it is looked at first.
                const bool leftNearer =
                    DistanceToBox(m_nodes[static_cast<std::size_t>(node.left)].box, point) <
                    DistanceToBox(m_nodes[static_cast<std::size_t>(node.right)].box, point);
                pending.push_back(leftNearer ? node.right : node.left);
                pending.push_back(leftNearer ? node.left : node.right);
                continue;
            }
            for (int i = node.first; i < node.first + node.count; ++i)
                least = std::min(least, measure(m_order[static_cast<std::size_t>(i)]));
        }
        return least;
    }

private:
    struct Node
    {
        Box3 box;
        // Children of an inner node; for a leaf, `first` and `count` of m_order.
        int left = -1;
        int right = -1;
        int first = 0;
        int count = 0;
    };

    static double DistanceToBox(const Box3& box, const Vec3& point)
    {
        double sum = 0.0;
        for (int axis = 0; axis < 3; ++axis)
        {
            const double outside =
                std::max({box.low[axis] - point[axis], 0.0, point[axis] - box.high[axis]});
            sum += outside * outside;
        }
        return std::sqrt(sum);
    }

    int Build(int first, int count);

    std::vector<Box3> m_boxes;
    // Items with boxes, in the order the leaves list them. A few items make no tree: each
    // query looks at every item, as the one leaf they would fill would be looked at.
    std::vector<int> m_order;
    std::vector<Node> m_nodes;
};
} // namespace vortell
