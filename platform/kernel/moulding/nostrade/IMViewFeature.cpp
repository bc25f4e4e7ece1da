/*
 * Holds a feature's faces, and for a rib its end faces too, and appends them to a caller's list.
 */
#include "IMViewFeature.h"

inline namespace FR_KERNEL_FAMILY
{
namespace
{
void AppendFaces(const std::vector<MOD_FACE>& from, MODENT_LIST& faces)
{
    for (const MOD_FACE& face : from)
        faces.add(face.data());
}
} // namespace

IMViewFeature::IMViewFeature(std::vector<MOD_FACE> faces) : m_faces(std::move(faces)) {}

IMViewFeature::~IMViewFeature() = default;

void IMViewFeature::GetFaces(MODENT_LIST& faces) const
{
    AppendFaces(m_faces, faces);
}

// The end faces are kept apart, so GetFaces gives only those passed in the first list.
IMViewRib::IMViewRib(std::vector<MOD_FACE> faces, std::vector<MOD_FACE> endFaces)
    : IMViewFeature(std::move(faces)), m_endFaces(std::move(endFaces))
{
}

void IMViewRib::GetRibEndFaces(MODENT_LIST& faces) const
{
    AppendFaces(m_endFaces, faces);
}
} // namespace FR_KERNEL_FAMILY
