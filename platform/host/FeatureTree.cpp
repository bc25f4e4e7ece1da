#include "FeatureTree.h"

#include <algorithm>

namespace vortell
{
namespace
{
std::shared_ptr<FeatureNode> MakeNode(const FeatureSpec& spec, FeatureNode* parent)
{
    auto node = std::make_shared<FeatureNode>();
    node->typeName = spec.typeName;
    node->dimensions = spec.dimensions;
    node->parent = parent;
    for (const FeatureSpec& sub : spec.subFeatures)
        node->subFeatures.push_back(MakeNode(sub, node.get()));
    return node;
}

void MarkRemoved(FeatureNode& node)
{
    node.removed = true;
    for (const auto& sub : node.subFeatures)
        MarkRemoved(*sub);
}
} // namespace

FeatureTree::FeatureTree(const std::vector<FeatureSpec>& features)
{
    for (const FeatureSpec& feature : features)
        append(feature);
}

void FeatureTree::append(const FeatureSpec& feature)
{
    m_top.push_back(MakeNode(feature, nullptr));
}

std::shared_ptr<FeatureNode> FeatureTree::firstSubFeature(const FeatureNode& feature) const
{
    return feature.subFeatures.empty() ? nullptr : feature.subFeatures.front();
}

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

std::vector<std::shared_ptr<FeatureNode>>& FeatureTree::siblingsOf(const FeatureNode& feature)
{
    return feature.parent == nullptr ? m_top : feature.parent->subFeatures;
}

void FeatureTree::remove(FeatureNode& feature, bool withSubFeatures)
{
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
        for (const auto& sub : promoted)
            sub->parent = node->parent;
    }
    const auto position = siblings.erase(found);
    siblings.insert(position, promoted.begin(), promoted.end());
    MarkRemoved(*node);
}
} // namespace vortell
