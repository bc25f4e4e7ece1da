// A body's faces in the host's order, as many as the host hands out.
#pragma once

#include <VoPublished.h>
#include <atlbase.h>

#include <vector>

namespace qelvane::test
{
inline std::vector<CComPtr<IFace>> BodyFaces(IBody* body)
{
    std::vector<CComPtr<IFace>> faces;
    for (LONG i = 0;; ++i)
    {
        CComPtr<IFace> face;
        if (body->GetFace(i, &face) != S_OK)
            break;
        faces.push_back(face);
    }
    return faces;
}
} // namespace qelvane::test
