/*
 * Hands out the faces, fillets and islands recognised for a milled feature. The getters append to
 * the caller's list without clearing it, and the object pointers stay owned elsewhere.
 */
#include "CMfgMillingFeature.h"

namespace
{
void AppendFaces(const FeatureFaces& from, FRFaceList& to)
{
    for (IFace* face : from)
        to.Add(face);
}

int AppendObjects(const std::vector<CMfgObject*>& from, CMfgList<CMfgObject*>& to)
{
    for (CMfgObject* object : from)
        to.AddTail(object);
    // Counts what this call added, not the list's length: three fillets appended to a list of two
    // return 3, and the list then holds five.
    return static_cast<int>(from.size());
}
} // namespace

CMfgMillingFeature::CMfgMillingFeature(int type, FeatureFaces faces, const FRVector& axis)
    : CMfgMillingFeature(type, std::move(faces), axis, Recognition())
{
}

CMfgMillingFeature::CMfgMillingFeature(int type, FeatureFaces faces, const FRVector& axis,
                                       Recognition recognition)
    : CMfgFeature(type, std::move(faces), axis), m_recognition(std::move(recognition))
{
}

void CMfgMillingFeature::GetCreatedShellFaces(FRFaceList& faces) const
{
    AppendFaces(m_recognition.createdShellFaces, faces);
}

void CMfgMillingFeature::GetVirtualShellFaces(FRFaceList& faces) const
{
    AppendFaces(m_recognition.virtualShellFaces, faces);
}

void CMfgMillingFeature::GetCreatedEndFaces(FRFaceList& faces) const
{
    AppendFaces(m_recognition.createdEndFaces, faces);
}

int CMfgMillingFeature::GetTopFillets(CMfgList<CMfgObject*>& fillets) const
{
    return AppendObjects(m_recognition.topFillets, fillets);
}

int CMfgMillingFeature::GetBottomFillets(CMfgList<CMfgObject*>& fillets) const
{
    return AppendObjects(m_recognition.bottomFillets, fillets);
}

int CMfgMillingFeature::GetSideFillets(CMfgList<CMfgObject*>& fillets) const
{
    return AppendObjects(m_recognition.sideFillets, fillets);
}

int CMfgMillingFeature::GetIslands(CMfgList<CMfgObject*>& islands) const
{
    return AppendObjects(m_recognition.islands, islands);
}
