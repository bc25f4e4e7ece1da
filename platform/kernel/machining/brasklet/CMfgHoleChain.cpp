#include "CMfgHoleChain.h"

#include "CMfgHoleFeature.h"

CMfgHoleChain::CMfgHoleChain(int type, std::vector<CComPtr<IFace>> faces, const FRVector& axis,
                             std::vector<CMfgObject*> members)
    : CMfgFeature(type, std::move(faces), axis), m_members(std::move(members))
{
}

void CMfgHoleChain::GetMfgHoleFeatureList(CMfgList<CMfgObject*>& members) const
{
    for (CMfgObject* member : m_members)
        members.AddTail(member);
}

void CMfgHoleChain::GetChainEndFaces2(FRFaceList& faces) const
{
    for (IFace* face : m_recognition.endFaces2)
        faces.Add(face);
}

FRPosition CMfgHoleChain::GetChainLowerMaxExtent() const
{
    if (m_recognition.start)
        return *m_recognition.start;
    const auto* first =
        m_members.empty() ? nullptr : dynamic_cast<const CMfgHoleFeature*>(m_members.front());
    return first ? first->GetFeatureLowerMaxExtent() : FRPosition();
}

FRPosition CMfgHoleChain::GetChainUpperMaxExtent() const
{
    if (m_recognition.end)
        return *m_recognition.end;
    const auto* last =
        m_members.empty() ? nullptr : dynamic_cast<const CMfgHoleFeature*>(m_members.back());
    return last ? last->GetFeatureUpperMaxExtent() : FRPosition();
}
