#include "CMfgHoleChain.h"

#include "CMfgHoleFeature.h"

CMfgHoleChain::CMfgHoleChain(int type, FeatureFaces faces, const FRVector& axis,
                             std::vector<CMfgObject*> members)
    : CMfgFeature(type, std::move(faces), axis), m_members(members)
{
}

void CMfgHoleChain::SetRecognition(Recognition recognition)
{
    m_chainType = recognition.chainType;
    m_endFaces2 = std::move(recognition.endFaces2);
    m_hasStart = recognition.start.has_value();
    m_hasEnd = recognition.end.has_value();
    m_start = recognition.start.value_or(FRPosition());
    m_end = recognition.end.value_or(FRPosition());
    m_bottomDepth = recognition.bottomDepth;
    m_bottomAngle = recognition.bottomAngle;
    m_taperAngle = recognition.taperAngle;
}

void CMfgHoleChain::GetMfgHoleFeatureList(CMfgList<CMfgObject*>& members) const
{
    for (CMfgObject* member : m_members)
        members.AddTail(member);
}

void CMfgHoleChain::GetChainEndFaces2(FRFaceList& faces) const
{
    for (IFace* face : m_endFaces2)
        faces.Add(face);
}

FRPosition CMfgHoleChain::GetChainLowerMaxExtent() const
{
    if (m_hasStart)
        return m_start;
    const auto* first =
        m_members.empty() ? nullptr : dynamic_cast<const CMfgHoleFeature*>(m_members.front());
    return first ? first->GetFeatureLowerMaxExtent() : FRPosition();
}

FRPosition CMfgHoleChain::GetChainUpperMaxExtent() const
{
    if (m_hasEnd)
        return m_end;
    const auto* last =
        m_members.empty() ? nullptr : dynamic_cast<const CMfgHoleFeature*>(m_members.back());
    return last ? last->GetFeatureUpperMaxExtent() : FRPosition();
}
