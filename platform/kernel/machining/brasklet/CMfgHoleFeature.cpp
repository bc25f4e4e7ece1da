#include "CMfgHoleFeature.h"

namespace
{
void Append(const std::vector<CComPtr<IFace>>& from, FRFaceList& to)
{
    for (IFace* face : from)
        to.Add(face);
}
} // namespace

CMfgHoleFeature::CMfgHoleFeature(int type, std::vector<CComPtr<IFace>> faces, const FRVector& axis,
                                 const Measures& measures)
    : CMfgFeature(type, std::move(faces), axis), m_measures(measures)
{
}

void CMfgHoleFeature::GetEndFaces1(FRFaceList& faces) const
{
    Append(m_recognition.endFaces1, faces);
}

void CMfgHoleFeature::GetSupportEndFaces1(FRFaceList& faces) const
{
    Append(m_recognition.supportEndFaces1, faces);
}

void CMfgHoleFeature::GetSupportEndFaces2(FRFaceList& faces) const
{
    Append(m_recognition.supportEndFaces2, faces);
}

void CMfgHoleFeature::GetShellFaces(FRFaceList& faces) const
{
    if (m_recognition.shellFaces)
        Append(*m_recognition.shellFaces, faces);
    else
        GetFaceList(faces);
}
