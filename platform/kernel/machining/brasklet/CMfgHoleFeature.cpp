#include "CMfgHoleFeature.h"

#include <utility>

namespace
{
void Append(const FeatureFaces& from, FRFaceList& to)
{
    for (IFace* face : from)
        to.Add(face);
}
} // namespace

CMfgHoleFeature::CMfgHoleFeature(int type, FeatureFaces faces, const FRVector& axis,
                                 const Measures& measures)
    : CMfgFeature(type, std::move(faces), axis), m_measures(measures)
{
}

void CMfgHoleFeature::SetRecognition(Recognition recognition)
{
    m_wrapAngle = recognition.wrapAngle;
    m_draftAngle = recognition.draftAngle;
    m_surfaceType = recognition.surfaceType;
    m_position = recognition.position;
    m_start = recognition.start;
    m_end = recognition.end;
    m_endFaces1 = std::move(recognition.endFaces1);
    m_supportEndFaces1 = std::move(recognition.supportEndFaces1);
    m_supportEndFaces2 = std::move(recognition.supportEndFaces2);
    m_hasShellFaces = recognition.shellFaces.has_value();
    if (m_hasShellFaces)
        m_shellFaces = std::move(*recognition.shellFaces);
}

void CMfgHoleFeature::GetEndFaces1(FRFaceList& faces) const
{
    Append(m_endFaces1, faces);
}

void CMfgHoleFeature::GetSupportEndFaces1(FRFaceList& faces) const
{
    Append(m_supportEndFaces1, faces);
}

void CMfgHoleFeature::GetSupportEndFaces2(FRFaceList& faces) const
{
    Append(m_supportEndFaces2, faces);
}

void CMfgHoleFeature::GetShellFaces(FRFaceList& faces) const
{
    if (m_hasShellFaces)
        Append(m_shellFaces, faces);
    else
        GetFaceList(faces);
}
