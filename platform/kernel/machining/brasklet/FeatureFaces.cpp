/*
 * Holds counted references to faces: put takes over the caller's reference, and release gives back
 * each non-null one.
 */
#include "FeatureFaces.h"

#include <utility>

FeatureFaces::FeatureFaces(std::vector<CComPtr<IFace>> faces)
    : FeatureFaces(static_cast<std::uint32_t>(faces.size()))
{
    for (std::uint32_t i = 0; i < size(); ++i)
        put(i, std::move(faces[i]));
}

void FeatureFaces::put(std::uint32_t index, CComPtr<IFace> face)
{
    m_faces[index] = face.Detach();
}

void FeatureFaces::release()
{
    for (IFace* face : m_faces)
    {
        if (face != nullptr)
            face->Release();
    }
    // Emptied so that a second call releases nothing twice.
    m_faces = {};
}
