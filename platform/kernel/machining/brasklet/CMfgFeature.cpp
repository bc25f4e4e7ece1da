/*
 * Holds a feature's faces and axis and, when there are some, its parent and interacting features.
 * The getters append to the caller's list and leave what it already holds.
 */
#include "CMfgFeature.h"

CMfgFeature::CMfgFeature(int type, FeatureFaces faces, const FRVector& axis)
    : CMfgObject(type), m_faces(std::move(faces)), m_axis(axis)
{
}

CMfgFeature::~CMfgFeature() = default;

void CMfgFeature::GetFaceList(FRFaceList& faces) const
{
    for (IFace* face : m_faces)
        faces.Add(face);
}

void CMfgFeature::GetAxis(double axis[3]) const
{
    m_axis.get(axis);
}

void CMfgFeature::GetParentFeatures(CMfgList<CMfgObject*>& parents) const
{
    // No relations object means neither list has entries, so the caller's list stays as it was.
    if (!m_relations)
        return;
    for (CMfgObject* parent : m_relations->parents)
        parents.AddTail(parent);
}

void CMfgFeature::GetInteractingFeatures(CMfgList<CMfgObject*>& features) const
{
    if (!m_relations)
        return;
    for (CMfgObject* feature : m_relations->interacting)
        features.AddTail(feature);
}

// Replaces both lists together; passing one empty list clears that relation.
void CMfgFeature::SetRelatedFeatures(std::vector<CMfgObject*> parents,
                                     std::vector<CMfgObject*> interacting)
{
    if (parents.empty() && interacting.empty())
    {
        // With nothing to store, the object is dropped, so unrelated features carry only a null
        // pointer.
        m_relations.reset();
        return;
    }
    m_relations =
        std::make_unique<Relations>(Relations{std::move(parents), std::move(interacting)});
}
