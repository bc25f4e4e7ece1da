// The process document of milled and turned parts: the recognised kernel
// features by type code, and the turn profile segments of the faces of turn
// features. The features belong to the recognizers; the segments are the
// document's own copies.
#pragma once

#include "RavenstokApi.h"

#include <CMfgFeature.h>
#include <FRENTITYBASEREF.h>
#include <QELDocument.h>
#include <QELEntityId.h>

#include <map>
#include <memory>
#include <vector>

class FRProfileSegment;

class RAVENSTOK_API QELMTDocument : public QELDocument
{
public:
    explicit QELMTDocument(CComPtr<IModelDoc2>& doc);
    // A copy shares the kernel features and owns copies of the profile segments.
    QELMTDocument(const QELMTDocument& other);
    QELMTDocument& operator=(const QELMTDocument& other);
    ~QELMTDocument() override;

    // The features stored under a type code, in the order they were added; valid until the
    // next feature is added. Every rule walks them, so they are not copied.
    const std::vector<const CMfgFeature*>& getFeatures(int type) const;
    // Every feature, ascending by type code, in the order added within a code.
    std::vector<const CMfgFeature*> getAllFeatures() const;
    void addMillFeature(int type, const CMfgFeature* feature);

    // Stores a copy of segment under face; a face may hold several segments.
    void addFaceProfile(FRFACEREF face, FRProfileSegment* segment);

    // One face id per face of the feature, in the feature's order.
    static std::vector<QELEntityId> getFeatureFaces(const CMfgFeature* feature);
    // The same, reading the faces into a list a walk over many features keeps, so that no
    // list is made per feature; the list is left empty.
    static std::vector<QELEntityId> getFeatureFaces(const CMfgFeature* feature, FRFaceList& faces);
    // The faces holding a segment with the same curve type and ends (either way
    // round; arcs also through the same intermediate point), once per match.
    std::vector<QELEntityId> getProfileFaces(const FRProfileSegment* segment) const;

private:
    struct FaceOrder
    {
        bool operator()(const FRFACEREF& a, const FRFACEREF& b) const
        {
            return std::less<IFace*>()(a.GetEntity(), b.GetEntity());
        }
    };

    using FaceProfiles = std::multimap<FRFACEREF, std::unique_ptr<FRProfileSegment>, FaceOrder>;

    static FaceProfiles CopyOf(const FaceProfiles& profiles);

    // By type code; each code's features in the order added.
    std::map<int, std::vector<const CMfgFeature*>> m_features;
    FaceProfiles m_faceProfiles;
};
