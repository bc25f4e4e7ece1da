/*
 * Collects the results of a run and reads them back: SetParams merges the features of each
 * recognised body into one list and files the thickness under the body that owns the base face.
 * The static face getters need no document; they differ only in the SMFRFeature query they hand to
 * one shared loop, which turns kernel entities into host faces.
 */
#include "QELSMDocument.h"

#include <MOD_FACE.h>

namespace
{
using EntityQuery = void (SMFRFeature::*)(SMFREntityList&) const;

// Appends without clearing the vector, which lets GetFeatureFaces gather three sides in one list.
// The vector holds plain pointers and takes no reference of its own.
void AppendFaces(const SMFRFeature* feature, EntityQuery query, std::vector<IFace*>& faces)
{
    if (feature == nullptr)
        return;
    SMFREntityList entities;
    (feature->*query)(entities);
    for (int i = 0; i < entities.GetCount(); ++i)
    {
        const SMFREntity* entity = entities.GetAt(i);
        if (entity != nullptr && entity->GetKind() == SMFR_ENTITY_FACE && entity->GetFace())
            faces.push_back(entity->GetFace());
    }
}

std::vector<QELEntityId> FaceIds(const SMFRFeature* feature, EntityQuery query)
{
    std::vector<IFace*> faces;
    AppendFaces(feature, query, faces);
    // The two iterators pick the vector's range constructor, so each face pointer becomes one id,
    // in the same order.
    return {faces.begin(), faces.end()};
}
} // namespace

QELSMDocument::QELSMDocument(CComPtr<IModelDoc2>& doc) : QELDocument(doc) {}

QELSMDocument::QELSMDocument(const QELSMDocument& other)
    : QELDocument(other), m_lastThickness(other.m_lastThickness),
      m_thicknesses(other.m_thicknesses), m_features(other.m_features)
{
}

QELSMDocument& QELSMDocument::operator=(const QELSMDocument& other)
{
    QELDocument::operator=(other);
    m_lastThickness = other.m_lastThickness;
    m_thicknesses = other.m_thicknesses;
    m_features = other.m_features;
    return *this;
}

QELSMDocument::~QELSMDocument()
{
    m_features.RemoveAll();
    m_thicknesses.clear();
}

int QELSMDocument::GetFeatures(SMFRFeatureType type,
                               std::vector<const SMFRFeature*>& features) const
{
    // Counts only this call's additions: with 3 features already in the vector and 2 matches, the
    // result is 2 and the vector holds 5.
    int appended = 0;
    for (int i = 0; i < m_features.GetCount(); ++i)
    {
        const SMFRFeature* feature = m_features.GetAt(i);
        if (feature != nullptr && feature->IsATypeOf(type))
        {
            features.push_back(feature);
            ++appended;
        }
    }
    return appended;
}

double QELSMDocument::GetSheetMetalThickness(const MOD_BODY& body) const
{
    // find leaves the map as it is, where operator[] would add an entry. Bodies are matched by
    // MOD_BODY's ordering.
    const auto found = m_thicknesses.find(body);
    return found == m_thicknesses.end() ? 0.0 : found->second;
}

void QELSMDocument::SetParams(const SMFRFeatureList& features, double thickness, IFace* baseFace)
{
    m_features.AddListUnique(features);
    m_lastThickness = thickness;
    // The features and the last thickness are already stored here; without a base face only the
    // entry for the body is skipped.
    if (baseFace == nullptr)
        return;
    const MOD_BODY body = MOD_FACE(baseFace).body();
    // emplace does not overwrite: a body first stored with 1.5 keeps 1.5 when a later call brings
    // 2.0, while m_lastThickness becomes 2.0.
    if (!body.isNULL())
        m_thicknesses.emplace(body, thickness);
}

void QELSMDocument::GetTopFeatureFaces(const SMFRFeature* feature, std::vector<IFace*>& faces)
{
    AppendFaces(feature, &SMFRFeature::GetTopEntities, faces);
}

std::vector<QELEntityId> QELSMDocument::GetTopFeatureFaces(const SMFRFeature* feature)
{
    return FaceIds(feature, &SMFRFeature::GetTopEntities);
}

void QELSMDocument::GetBottomFeatureFaces(const SMFRFeature* feature, std::vector<IFace*>& faces)
{
    AppendFaces(feature, &SMFRFeature::GetBottomEntities, faces);
}

std::vector<QELEntityId> QELSMDocument::GetBottomFeatureFaces(const SMFRFeature* feature)
{
    return FaceIds(feature, &SMFRFeature::GetBottomEntities);
}

void QELSMDocument::GetLateralFeatureFaces(const SMFRFeature* feature, std::vector<IFace*>& faces)
{
    AppendFaces(feature, &SMFRFeature::GetLateralEntities, faces);
}

std::vector<QELEntityId> QELSMDocument::GetLateralFeatureFaces(const SMFRFeature* feature)
{
    return FaceIds(feature, &SMFRFeature::GetLateralEntities);
}

void QELSMDocument::GetFeatureFaces(const SMFRFeature* feature, std::vector<IFace*>& faces)
{
    // A face listed on more than one side is appended once for each; nothing here removes
    // duplicates.
    GetTopFeatureFaces(feature, faces);
    GetBottomFeatureFaces(feature, faces);
    GetLateralFeatureFaces(feature, faces);
}
