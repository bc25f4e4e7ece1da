// Trees of boxes over numbered items (faces of a body, edge uses of a face), halved along
// the axis of widest spread down to a few items per leaf, so that a query that is local
// (along a ray, near a box, near a point) visits about the logarithm of the items.
//
// One BoxTree holds any number of trees in the same few arrays, so that the many small
// trees of a body's faces cost no allocation each. The item boxes are not kept: whoever
// adds a tree hands its queries the same boxOf(item) that gave the boxes. The nodes keep
// their boxes in floats: a node only decides whether its items are looked at, and each item
// is then tested against its own box.
#pragma once

#include "Box3.h"
#include "FloatBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace vortell
{
class BoxTree
{
public:
    // Adds a tree over the items from `firstItem` up to `endItem`, each with the box
    // boxOf(item), and returns its number. Items with an empty box are left out of every query.
    template <class BoxOf>
    int Add(int firstItem, int endItem, BoxOf boxOf)
    {
        const std::size_t first = m_items.size();
        for (int item = firstItem; item < endItem; ++item)
        {
            if (!boxOf(item).isEmpty())
                m_items.push_back(item);
        }
        const std::size_t count = m_items.size() - first;
        if (count <= kLeafItems)
            return addRoot({-1, static_cast<int>(first), static_cast<int>(count)});
        std::vector<Vec3> centres;
        centres.reserve(count);
        for (std::size_t i = first; i < m_items.size(); ++i)
            centres.push_back(boxOf(m_items[i]).centre());
        const int root = buildNodes(first, std::move(centres));
        boxNodes(root, boxOf);
        return addRoot({root, static_cast<int>(first), static_cast<int>(count)});
    }

    // Frees what the arrays hold beyond their use.
    void Shrink();

    // Calls visit(item, from, to) for each item whose box the ray base + t * direction,
    // t in [from, to], passes within `margin`, with the part of [from, to] inside that box.
    // `to` may be lowered by the visitor to end the walk sooner.
    template <class BoxOf, class Visit>
    void ForEachOnRay(int tree, BoxOf boxOf, const Vec3& base, const Vec3& direction, double from,
                      double& to, double margin, Visit visit) const
    {
        const auto visitItems = [&](int first, int count)
        {
            for (int i = first; i < first + count; ++i)
            {
                const int item = m_items[static_cast<std::size_t>(i)];
                double itemFrom = from;
                double itemTo = to;
                if (boxOf(item).clipRay(base, direction, margin, itemFrom, itemTo))
                    visit(item, itemFrom, itemTo);
            }
        };
        const Root& root = m_roots[static_cast<std::size_t>(tree)];
        if (root.node < 0)
        {
            visitItems(root.first, root.count);
            return;
        }
        Pending pending(root.node);
        while (!pending.empty())
        {
            const int index = pending.pop();
            const Node& node = m_nodes[static_cast<std::size_t>(index)];
            double enter = from;
            double leave = to;
            if (!node.box.box().clipRay(base, direction, margin, enter, leave))
                continue;
            if (node.count == 0)
            {
                pending.push(index + 1);
                pending.push(node.link);
            }
            else
            {
                visitItems(node.link, node.count);
            }
        }
    }

    // Calls visit(item) for each item whose box comes within `margin` of the box.
    template <class BoxOf, class Visit>
    void ForEachNear(int tree, BoxOf boxOf, const Box3& box, double margin, Visit visit) const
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
        const auto visitItems = [&](int first, int count)
        {
            for (int i = first; i < first + count; ++i)
            {
                const int item = m_items[static_cast<std::size_t>(i)];
                if (near(boxOf(item)))
                    visit(item);
            }
        };
        if (box.isEmpty())
            return;
        const Root& root = m_roots[static_cast<std::size_t>(tree)];
        if (root.node < 0)
        {
            visitItems(root.first, root.count);
            return;
        }
        Pending pending(root.node);
        while (!pending.empty())
        {
            const int index = pending.pop();
            const Node& node = m_nodes[static_cast<std::size_t>(index)];
            if (!near(node.box.box()))
                continue;
            if (node.count == 0)
            {
                pending.push(index + 1);
                pending.push(node.link);
            }
            else
            {
                visitItems(node.link, node.count);
            }
        }
    }

    // The least of measure(item) over the items, for a measure never below the distance
    // from the point to the item's box; infinite without items.
    template <class Measure>
    double Least(int tree, const Vec3& point, Measure measure) const
    {
        double least = std::numeric_limits<double>::infinity();
        const auto measureItems = [&](int first, int count)
        {
            for (int i = first; i < first + count; ++i)
                least = std::min(least, measure(m_items[static_cast<std::size_t>(i)]));
        };
        const Root& root = m_roots[static_cast<std::size_t>(tree)];
        if (root.node < 0)
        {
            measureItems(root.first, root.count);
            return least;
        }
        Pending pending(root.node);
        while (!pending.empty())
        {
            const int index = pending.pop();
            const Node& node = m_nodes[static_cast<std::size_t>(index)];
            if (DistanceToBox(node.box.box(), point) >= least)
                continue;
            if (node.count == 0)
            {
                // The nearer child last, so that it is looked at first.
                const int left = index + 1;
                const bool leftNearer =
                    DistanceToBox(m_nodes[static_cast<std::size_t>(left)].box.box(), point) <
                    DistanceToBox(m_nodes[static_cast<std::size_t>(node.link)].box.box(), point);
                pending.push(leftNearer ? node.link : left);
                pending.push(leftNearer ? left : node.link);
                continue;
            }
            measureItems(node.link, node.count);
        }
        return least;
    }

private:
    // Nodes lie in depth-first order: an inner node's left child follows it.
    struct Node
    {
        FloatBox box;
        int link = 0;  // an inner node's right child, a leaf's first item in m_items
        int count = 0; // none for an inner node
    };

    // A tree's root node, or for a tree of a few items, none: each query looks at every
    // item, as the one leaf they would fill would be looked at.
    struct Root
    {
        int node = -1;
        int first = 0;
        int count = 0;
    };

    // The nodes still to look at. Halving makes a tree of n items at most log2(n) deep, and
    // a walk holds at most one node more than the depth.
    class Pending
    {
    public:
        explicit Pending(int root) { push(root); }
        bool empty() const { return m_size == 0; }
        void push(int node) { m_nodes[m_size++] = node; }
        int pop() { return m_nodes[--m_size]; }

    private:
        std::array<int, std::numeric_limits<int>::digits + 1> m_nodes;
        std::size_t m_size = 0;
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

    // Halving stops at this many items.
    static constexpr std::size_t kLeafItems = 4;

    // The items of a tree being built, with the centres of their boxes, and their order.
    struct Gathered;

    int addRoot(const Root& root);
    // Builds the nodes of a tree over the items listed from `first` on, with the centres of
    // their boxes, and puts the items in their leaves' order; the nodes are left without
    // boxes. Returns the root node.
    int buildNodes(std::size_t first, std::vector<Vec3> centres);
    // Builds the subtree over the items [first, first + count) of the order and returns its
    // node.
    int build(Gathered& gathered, int first, int count);

    // Gives the nodes from `root` on their boxes: a leaf the union of its items' boxes, an inner
    // node that of its children, which lie after it. The item boxes are gathered only here, so
    // that a tree being built holds no copy of them.
    template <class BoxOf>
    void boxNodes(int root, BoxOf boxOf)
    {
        for (std::size_t index = m_nodes.size(); index-- > static_cast<std::size_t>(root);)
        {
            Node& node = m_nodes[index];
            if (node.count == 0)
            {
                node.box = m_nodes[index + 1].box;
                node.box.add(m_nodes[static_cast<std::size_t>(node.link)].box);
                continue;
            }
            // Rounding outward keeps the order of bounds, so the floats enclosing the union are
            // the union of the floats enclosing each box: the union is rounded once.
            Box3 items;
            for (int i = node.link; i < node.link + node.count; ++i)
                items.add(boxOf(m_items[static_cast<std::size_t>(i)]));
            node.box = FloatBox::Enclosing(items);
        }
    }

    std::vector<Node> m_nodes;
    // Each tree's items with boxes, in the order its leaves list them.
    std::vector<int> m_items;
    std::vector<Root> m_roots;
};
} // namespace vortell
