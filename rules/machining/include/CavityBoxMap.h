// The boxes of the milled cavities of one check run, by feature (ascending by address), with
// a tree of the boxes so that finding the cavities near a hole does not try every cavity.
#pragma once

#include "MirelokApi.h"

#include <FRBox.h>

#include <cstddef>
#include <map>
#include <vector>

class CMfgFeature;

class MIRELOK_API CavityBoxMap
{
public:
    // A cavity already present keeps its first box.
    void Insert(const CMfgFeature* cavity, const FRBox& box);
    std::size_t size() const { return m_boxes.size(); }
    // The cavities whose boxes share a point with `box`, in ascending key order; none for an
    // empty box.
    std::vector<const CMfgFeature*> Overlapping(const FRBox& box) const;

private:
    struct Node
    {
        FRBox box;
        // Leaves: entries [first, first + count); inner nodes: count 0 and two children.
        int first = 0;
        int count = 0;
        int left = -1;
        int right = -1;
    };

    struct Entry
    {
        FRBox box;
        // The cavity's place in key order.
        int rank = 0;
    };

    void Index() const;
    int Build(int first, int count) const;

    std::map<const CMfgFeature*, FRBox> m_boxes;
    // Made at the first query after the last insertion.
    mutable std::vector<const CMfgFeature*> m_keys;
    mutable std::vector<Entry> m_entries;
    mutable std::vector<Node> m_nodes;
    mutable bool m_indexed = false;
};
