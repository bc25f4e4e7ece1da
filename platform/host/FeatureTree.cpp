/*
 * Turns feature records into a tree of nodes and answers which feature made or last changed a
 * face. Nodes own their sub-features through shared pointers and refer back to their parent by a
 * raw pointer. Face queries go through an index of pointers to the shared pointers in the tree's
 * own lists, built on the first query. Adding or removing a feature drops that index, because it
 * can move the entries pointed to.
 */
#include "FeatureTree.h"

#include <algorithm>
#include <utility>

namespace vortell
{
namespace
{
// Calls visit with each feature of the list and its sub-features, in tree order.
template <class Visit>
void VisitInOrder(const std::vector<std::shared_ptr<FeatureNode>>& features, Visit& visit)
{
    for (const auto& feature : features)
    {
        visit(feature);
        VisitInOrder(feature->subFeatures, visit);
    }
}

// Marks the whole subtree, so sub-features that stay in the tree must be detached first.
void MarkRemoved(FeatureNode& node)
{
    node.removed = true;
    for (const auto& sub : node.subFeatures)
        MarkRemoved(*sub);
}
} // namespace

std::shared_ptr<FeatureNode> FeatureTree::makeNode(FeatureRecord&& record, FeatureNode* parent)
{
    auto node = std::make_shared<FeatureNode>();
    node->typeName = std::move(record.typeName);
    node->dimensions = std::move(record.dimensions);
    node->body = record.body;
    // Counted before the next line moves the list away; the count later separates made faces from
    // changed ones in the joined list.
    node->madeCount = static_cast<std::uint32_t>(record.madeFaces.size());
    node->faces = std::move(record.madeFaces);
    for (const int face : record.changedFaces)
        node->faces.push_back(face);
    node->holeStandard = record.holeStandard;
    node->parent = parent;
    node->subFeatures.reserve(record.subFeatures.size());
    // The raw parent pointer holds because the node stays at its heap address when its shared
    // pointer is moved into a list.
    for (FeatureRecord& sub : record.subFeatures)
        node->subFeatures.push_back(makeNode(std::move(sub), node.get()));
    return node;
}

FeatureTree::FeatureTree(std::vector<FeatureRecord> features)
{
    m_top.reserve(features.size());
    for (FeatureRecord& feature : features)
        append(std::move(feature));
}

void FeatureTree::append(FeatureRecord feature)
{
    m_top.push_back(makeNode(std::move(feature), nullptr));
    // The push may reallocate m_top, leaving the index with pointers to freed entries.
    m_faceIndex.reset();
}

std::shared_ptr<FeatureNode> FeatureTree::firstSubFeature(const FeatureNode& feature) const
{
    return feature.subFeatures.empty() ? nullptr : feature.subFeatures.front();
}

// Finds the feature among its siblings by address, so each step searches the list again. A
// top-level feature gives null even when others follow it.
std::shared_ptr<FeatureNode> FeatureTree::nextSubFeature(const FeatureNode& feature) const
{
    if (feature.parent == nullptr)
        return nullptr;
    const auto& siblings = feature.parent->subFeatures;
    const auto found =
        std::ranges::find_if(siblings, [&](const auto& node) { return node.get() == &feature; });
    if (found == siblings.end() || std::next(found) == siblings.end())
        return nullptr;
    return *std::next(found);
}

std::shared_ptr<FeatureNode> FeatureTree::makingFeature(const FaceRef& face) const
{
    const FaceFeatures* found = featuresOf(face);
    return found == nullptr || found->making == nullptr ? nullptr : *found->making;
}

std::shared_ptr<FeatureNode> FeatureTree::lastChangingFeature(const FaceRef& face) const
{
    const FaceFeatures* found = featuresOf(face);
    return found == nullptr || found->lastChanging == nullptr ? nullptr : *found->lastChanging;
}

const FeatureTree::FaceFeatures* FeatureTree::featuresOf(const FaceRef& face) const
{
    const FaceIndex& index = faceIndex();
    const auto body = static_cast<std::size_t>(face.body);
    const auto number = static_cast<std::size_t>(face.face);
    // A negative body or face number has become a huge unsigned one and fails this check too.
    if (body >= index.size() || number >= index[body].size())
        return nullptr;
    return &index[body][number];
}

const FeatureTree::FaceIndex& FeatureTree::faceIndex() const
{
    if (m_faceIndex)
        return *m_faceIndex;
    auto& index = m_faceIndex.emplace();
    // Each body's table is sized before it is filled, so that a part of many holes does not
    // grow it by doubling.
    auto size = [&index](const std::shared_ptr<FeatureNode>& feature)
    {
        const auto body = static_cast<std::size_t>(feature->body);
        if (feature->faces.empty())
            return;
        if (body >= index.size())
            index.resize(body + 1);
        // The greatest face index sets the size: faces 4, 9 and 2 need ten entries.
        const auto last = static_cast<std::size_t>(*std::ranges::max_element(feature->faces));
        if (last >= index[body].size())
            index[body].resize(last + 1);
    };
    VisitInOrder(m_top, size);
    auto fill = [&index](const std::shared_ptr<FeatureNode>& feature)
    {
        // A feature without faces may name a body that no table was made for.
        if (feature->faces.empty())
            return;
        auto& faces = index[static_cast<std::size_t>(feature->body)];
        for (std::size_t i = 0; i < feature->faces.size(); ++i)
        {
            FaceFeatures& entry = faces[static_cast<std::size_t>(feature->faces[i])];
            // The first maker stays while later features overwrite lastChanging: if A makes face 3
            // and B then changes it, making is A and lastChanging is B.
            if (i < feature->madeCount && entry.making == nullptr)
                entry.making = &feature;
            entry.lastChanging = &feature;
        }
    };
    VisitInOrder(m_top, fill);
    return index;
}

std::vector<std::shared_ptr<FeatureNode>>& FeatureTree::siblingsOf(const FeatureNode& feature)
{
    return feature.parent == nullptr ? m_top : feature.parent->subFeatures;
}

void FeatureTree::remove(FeatureNode& feature, bool withSubFeatures)
{
    m_faceIndex.reset();
    auto& siblings = siblingsOf(feature);
    const auto found =
        std::ranges::find_if(siblings, [&](const auto& node) { return node.get() == &feature; });
    if (found == siblings.end())
        return;
    // Kept alive until the node is out of the list: the list may hold its last reference.
    const std::shared_ptr<FeatureNode> node = *found;
    std::vector<std::shared_ptr<FeatureNode>> promoted;
    if (!withSubFeatures)
    {
        promoted = std::move(node->subFeatures);
        node->subFeatures.clear();
        // For a top-level node this is null, which siblingsOf takes to mean m_top.
        for (const auto& sub : promoted)
            sub->parent = node->parent;
    }
    // The erase returns the place the node held, so its sub-features keep their order there: A, B,
    // C with X, Y under B becomes A, X, Y, C.
    const auto position = siblings.erase(found);
    siblings.insert(position, promoted.begin(), promoted.end());
    MarkRemoved(*node);
}
} // namespace vortell
