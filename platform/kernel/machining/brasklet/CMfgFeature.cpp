#include "CMfgFeature.h"

CMfgFeature::CMfgFeature(int type, std::vector<CComPtr<IFace>> faces, const FRVector& axis)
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
