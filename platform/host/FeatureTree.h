// The live feature tree of an open part: built from the part file and changed by what the
// host's calls add to it and remove from it. A node leaves the tree for good when removed;
// its COM object, if still held, then answers VO_E_FEATUREREMOVED.
#pragma once

#include "PartModel.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vortell
{
class VoFeature;

// A part of many holes has a node for each: its faces are one list of a few indexes in one
// body, kept in place.
struct FeatureNode
{
    TypeName typeName;
    std::vector<std::shared_ptr<FeatureNode>> subFeatures;
    std::vector<Dimension> dimensions;
    IndexList faces; // the faces it made, then those it changed
    int body = 0;
    std::uint32_t madeCount = 0;
    FeatureNode* parent = nullptr; // null on the top level
    VoFeature* object = nullptr;   // the live COM object of the feature, or null
    std::optional<LONG> holeStandard;
    bool removed = false;
};

class FeatureTree
{
public:
    // The records' texts and lists move into the tree's nodes.
    explicit FeatureTree(std::vector<FeatureRecord> features);

    std::size_t count() const { return m_top.size(); }
    // The top-level feature at index (0 <= index < count).
    const std::shared_ptr<FeatureNode>& at(std::size_t index) const { return m_top[index]; }
    // Adds a feature, with its sub-features, after the last one.
    void append(FeatureRecord feature);

    // Null when there is none.
    std::shared_ptr<FeatureNode> firstSubFeature(const FeatureNode& feature) const;
    std::shared_ptr<FeatureNode> nextSubFeature(const FeatureNode& feature) const;

    // The first feature, in tree order (each feature before its sub-features), that made the
    // face, and the last one that made or changed it; null when none did.
    std::shared_ptr<FeatureNode> makingFeature(const FaceRef& face) const;
    std::shared_ptr<FeatureNode> lastChangingFeature(const FaceRef& face) const;

    // Takes the feature out of its list; without withSubFeatures its sub-features take its
    // place there.
    void remove(FeatureNode& feature, bool withSubFeatures);

private:
    // The features by their places in the tree's lists, which stay put until the tree changes
    // and the index is made again; null for none.
    struct FaceFeatures
    {
        const std::shared_ptr<FeatureNode>* making = nullptr;
        const std::shared_ptr<FeatureNode>* lastChanging = nullptr;
    };

    // By body, then face index.
    using FaceIndex = std::vector<std::vector<FaceFeatures>>;

    std::shared_ptr<FeatureNode> makeNode(FeatureRecord&& record, FeatureNode* parent);
    std::vector<std::shared_ptr<FeatureNode>>& siblingsOf(const FeatureNode& feature);
    // Made when first asked for after the tree changed, so that a part of many holes
    // answers each face at once.
    const FaceIndex& faceIndex() const;
    // Null for a face no feature names.
    const FaceFeatures* featuresOf(const FaceRef& face) const;

    std::vector<std::shared_ptr<FeatureNode>> m_top;
    mutable std::optional<FaceIndex> m_faceIndex;
};
} // namespace vortell
