/*
 * Stores what a recognition found and answers lookups on it: feature pointers grouped by type, and
 * one segment copy for each stored face profile. The features are borrowed, while the segments are
 * owned, so copying a document shares the former and clones the latter. Faces are looked up from a
 * segment by comparing geometry, not addresses.
 */
#include "QELMTDocument.h"

#include <CMfgFeature.h>
#include <FRProfileSegment.h>

#include <cmath>

namespace
{
struct Point
{
    double coords[3] = {0.0, 0.0, 0.0};

    bool SameAs(const Point& other) const
    {
        for (int i = 0; i < 3; ++i)
        {
            // Written as a negated less-than so that a NaN coordinate counts as different.
            if (!(std::fabs(coords[i] - other.coords[i]) < 1e-6))
                return false;
        }
        return true;
    }
};

struct SegmentPoints
{
    explicit SegmentPoints(const FRProfileSegment& segment)
    {
        segment.GetStartPos(start.coords);
        segment.GetEndPos(end.coords);
        segment.GetIntermediatePos(intermediate.coords);
    }

    Point start;
    Point end;
    Point intermediate;
};

// Same ends, paired as stored or reversed; the reversed pairing is tried only
// when the starts differ.
bool SameEnds(const SegmentPoints& given, const SegmentPoints& stored)
{
    if (given.start.SameAs(stored.start))
        return given.end.SameAs(stored.end);
    if (given.start.SameAs(stored.end))
        return given.end.SameAs(stored.start);
    return false;
}
} // namespace

QELMTDocument::QELMTDocument(CComPtr<IModelDoc2>& doc) : QELDocument(doc) {}

QELMTDocument::QELMTDocument(const QELMTDocument& other)
    : QELDocument(other), m_features(other.m_features), m_faceProfiles(CopyOf(other.m_faceProfiles))
{
}

QELMTDocument& QELMTDocument::operator=(const QELMTDocument& other)
{
    if (this == &other)
        return *this;
    // Cloned before anything is assigned, so a failure while cloning leaves this document
    // unchanged.
    FaceProfiles profiles = CopyOf(other.m_faceProfiles);
    QELDocument::operator=(other);
    m_features = other.m_features;
    m_faceProfiles = std::move(profiles);
    return *this;
}

QELMTDocument::~QELMTDocument() = default;

// Dereferences each stored segment, which relies on addFaceProfile refusing null ones.
QELMTDocument::FaceProfiles QELMTDocument::CopyOf(const FaceProfiles& profiles)
{
    FaceProfiles copy;
    for (const auto& [face, segment] : profiles)
        copy.emplace_hint(copy.end(), face, std::make_unique<FRProfileSegment>(*segment));
    return copy;
}

// An unknown type yields a shared empty vector, so the returned reference is valid either way and
// no entry is created.
const std::vector<const CMfgFeature*>& QELMTDocument::getFeatures(int type) const
{
    static const std::vector<const CMfgFeature*> none;
    const auto found = m_features.find(type);
    return found == m_features.end() ? none : found->second;
}

std::vector<const CMfgFeature*> QELMTDocument::getAllFeatures() const
{
    std::size_t count = 0;
    for (const auto& [type, features] : m_features)
        count += features.size();
    std::vector<const CMfgFeature*> all;
    all.reserve(count);
    for (const auto& [type, features] : m_features)
        all.insert(all.end(), features.begin(), features.end());
    return all;
}

// Does not look for duplicates: a feature added twice is listed twice.
void QELMTDocument::addMillFeature(int type, const CMfgFeature* feature)
{
    m_features[type].push_back(feature);
}

void QELMTDocument::addFaceProfile(FRFACEREF face, FRProfileSegment* segment)
{
    if (segment)
        m_faceProfiles.emplace(face, std::make_unique<FRProfileSegment>(*segment));
}

std::vector<QELEntityId> QELMTDocument::getFeatureFaces(const CMfgFeature* feature)
{
    FRFaceList faces;
    return getFeatureFaces(feature, faces);
}

// The faces list is only working space: it is emptied on entry and again before returning, so the
// caller gets the result through the ids alone. A null feature gives no ids.
std::vector<QELEntityId> QELMTDocument::getFeatureFaces(const CMfgFeature* feature,
                                                        FRFaceList& faces)
{
    faces.RemoveAll();
    std::vector<QELEntityId> ids;
    if (!feature)
        return ids;
    feature->GetFaceList(faces);
    ids.reserve(faces.GetCount());
    for (int i = 0; i < faces.GetCount(); ++i)
        ids.emplace_back(faces.GetAt(i));
    faces.RemoveAll();
    return ids;
}

std::vector<QELEntityId> QELMTDocument::getProfileFaces(const FRProfileSegment* segment) const
{
    std::vector<QELEntityId> ids;
    if (!segment)
        return ids;
    const SegmentPoints given(*segment);
    const FR_CURVE_TYPE type = segment->GetCurveType();
    for (const auto& [face, stored] : m_faceProfiles)
    {
        // The cheap tests come first, before the points of the stored segment are read.
        if (!face.GetEntity() || stored->GetCurveType() != type)
            continue;
        const SegmentPoints points(*stored);
        if (!SameEnds(given, points))
            continue;
        // Ends alone do not settle an arc: the half circles from (1,0,0) to (-1,0,0) through
        // (0,1,0) and through (0,-1,0) share both ends and differ only in the intermediate point.
        if (type == FR_CURVE_CIRCULAR_ARC && !given.intermediate.SameAs(points.intermediate))
            continue;
        ids.emplace_back(face.GetEntity());
    }
    return ids;
}
