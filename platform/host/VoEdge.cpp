/*
 * Presents one edge of a body through COM, looking it up by index in the body's data. Questions of
 * geometry go to the shared curve helpers with the edge's curve. The body, faces and coedges are
 * handed out by the part's entities, which take the body index and the neighbour's own index.
 */
#include "VoEdge.h"

#include "CurveQueries.h"
#include "VoSelectionServices.h"

namespace vortell
{
STDMETHODIMP VoEdge::GetEntityKind(LONG* kind)
{
    if (kind == nullptr)
        return E_POINTER;
    *kind = voEntityEdge;
    return S_OK;
}

STDMETHODIMP VoEdge::GetId(LONG* id)
{
    if (id == nullptr)
        return E_POINTER;
    *id = body().edgeId(m_index);
    return S_OK;
}

STDMETHODIMP VoEdge::Select(VARIANT_BOOL append, IVoSelectionData* data, VARIANT_BOOL* selected)
{
    return SelectEntity(*m_entities, {m_body, voEntityEdge, m_index, 0}, append, data, selected);
}

STDMETHODIMP VoEdge::GetBody(IBody** body)
{
    return m_entities->GetBody(m_body, body);
}

STDMETHODIMP VoEdge::GetCurveKind(LONG* kind)
{
    return CurveKind(edge().curve, kind);
}

STDMETHODIMP VoEdge::GetEndPoints(double start[3], double end[3])
{
    return CurveEndPoints(edge().curve, start, end);
}

STDMETHODIMP VoEdge::GetParamRange(double* start, double* end)
{
    return CurveParamRange(edge().curve, start, end);
}

STDMETHODIMP VoEdge::GetPointAt(double param, double point[3])
{
    if (point == nullptr)
        return E_POINTER;
    // The point is worked out on a temporary Curve built from the edge's curve, and param is
    // passed on as given.
    Curve(edge().curve).pointAt(param).copyTo(point);
    return S_OK;
}

STDMETHODIMP VoEdge::GetCircle(double centre[3], double normal[3], double* radius)
{
    return CurveCircle(edge().curve, centre, normal, radius);
}

STDMETHODIMP VoEdge::GetFaceCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(body().edgeFaces(m_index).size());
    return S_OK;
}

STDMETHODIMP VoEdge::GetFace(LONG index, IFace** face)
{
    if (face == nullptr)
        return E_POINTER;
    *face = nullptr;
    // These are face indices within the body, so the caller's position has to be mapped through
    // them: for faces 4 and 9, index 1 hands out face 9.
    const IndexPair faces = body().edgeFaces(m_index);
    // A bad index is an error here, unlike the S_FALSE that ends a dimension walk, because
    // GetFaceCount tells the caller where to stop.
    if (!IsValidIndex(index, faces.size()))
        return E_INVALIDARG;
    return m_entities->GetFace(m_body, faces[static_cast<std::size_t>(index)], face);
}

STDMETHODIMP VoEdge::GetCoedgeCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(edge().coedges.size());
    return S_OK;
}

STDMETHODIMP VoEdge::GetCoedge(LONG index, ICoedge** coedge)
{
    if (coedge == nullptr)
        return E_POINTER;
    *coedge = nullptr;
    // The result is already null at this point, so a refused index cannot leave a stale pointer
    // with the caller.
    if (!IsValidIndex(index, edge().coedges.size()))
        return E_INVALIDARG;
    return m_entities->GetCoedge(m_body, edge().coedges[static_cast<std::size_t>(index)], coedge);
}
} // namespace vortell
