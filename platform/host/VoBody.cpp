/*
 * Reports a body's id and counts and hands out its faces and edges, reading the body's record in
 * the part's model. Indexes are checked here before the shared entities are asked for the object.
 * Host code gets at the raw data and the ray tree through the last three methods.
 */
#include "VoBody.h"

namespace vortell
{
STDMETHODIMP VoBody::GetId(LONG* id)
{
    if (id == nullptr)
        return E_POINTER;
    *id = body().id;
    return S_OK;
}

STDMETHODIMP VoBody::GetFaceCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(body().faces.size());
    return S_OK;
}

STDMETHODIMP VoBody::GetFace(LONG index, IFace** face)
{
    if (face == nullptr)
        return E_POINTER;
    *face = nullptr;
    if (!IsValidIndex(index, body().faces.size()))
        return E_INVALIDARG;
    // The index counts within this body, so it takes the body's own index as well to name a face
    // of the part.
    return m_entities->GetFace(m_body, index, face);
}

STDMETHODIMP VoBody::GetEdgeCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(body().edges.size());
    return S_OK;
}

STDMETHODIMP VoBody::GetEdge(LONG index, IEdge** edge)
{
    if (edge == nullptr)
        return E_POINTER;
    *edge = nullptr;
    if (!IsValidIndex(index, body().edges.size()))
        return E_INVALIDARG;
    return m_entities->GetEdge(m_body, index, edge);
}

STDMETHODIMP_(const Body*) VoBody::GetData()
{
    // Points into the part's model: the caller must not free it or use it after the part is gone.
    return &body();
}

STDMETHODIMP_(const BodyRayTree*) VoBody::GetRayTree()
{
    return &m_entities->rayTree(m_body);
}

STDMETHODIMP_(int) VoBody::GetIndex()
{
    return m_index;
}
} // namespace vortell
