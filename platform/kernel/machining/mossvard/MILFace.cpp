/*
 * Answers questions about one host face: the kind and axis of its surface, its outer edges, its
 * neighbours and the coedge it shares with another face. The topology queries walk the host's
 * loops, coedges and edges, skipping an item that cannot be fetched and going on with the next, so
 * a result can be partial without any sign of failure. Faces are compared by COM identity, since
 * equal objects need not have equal interface pointers.
 */
#include "MILFace.h"

#include "MODENT_LIST.h"

#include <atlbase.h>

#include <algorithm>

#include "SurfaceGeometry.h"

MILFace::MILFace(IFace* face) : m_face(face) {}

MILFace::MILFace(const MOD_FACE& face) : m_face(face) {}

bool MILFace::GetSimplifiedSurfParams(MILSurfaceType& type, FRPosition& axisPoint,
                                      FRUnitVector& axisDirection) const
{
    SurfaceGeometry surface;
    ReadSurfaceGeometry(m_face.face(), surface);
    // The outputs are written before the kind is judged, so the caller's values are replaced even
    // when the result is false.
    type = surface.type;
    axisPoint = surface.axisPoint;
    axisDirection = surface.axisDirection;
    switch (surface.type)
    {
    case MIL_SURF_CONE:
    case MIL_SURF_SPHERE:
    case MIL_SURF_TORUS:
    case MIL_SURF_REVOLUTION:
        return true;
    default:
        return false;
    }
}

bool MILFace::GetSimplifiedSurfaceType(MILSurfaceType& type) const
{
    type = GetSimplifiedSurfaceType2();
    return type != MIL_SURF_NONE;
}

MILSurfaceType MILFace::GetSimplifiedSurfaceType2() const
{
    return m_face.geometry().type();
}

bool MILFace::GetRevolveParamsAxialExtents(FRPosition& low, FRPosition& high, double& axialLength,
                                           double& radialExtent) const
{
    return MeasureSurfaceExtents(m_face.face(), MIL_SURF_REVOLUTION, low, high, axialLength,
                                 radialExtent);
}

void MILFace::GetAllExternalEdges(MODENT_LIST& edges) const
{
    IFace* self = m_face.face();
    LONG loopCount = 0;
    if (self == nullptr || FAILED(self->GetLoopCount(&loopCount)))
        return;
    for (LONG i = 0; i < loopCount; ++i)
    {
        CComPtr<ILoop> loop;
        LONG kind = voLoopInner;
        LONG coedgeCount = 0;
        // The order matters: the loop is checked for null before it is used, and coedges are
        // counted only for an outer loop.
        if (FAILED(self->GetLoop(i, &loop)) || !loop || FAILED(loop->GetLoopKind(&kind)) ||
            kind != voLoopOuter || FAILED(loop->GetCoedgeCount(&coedgeCount)))
            continue;
        for (LONG j = 0; j < coedgeCount; ++j)
        {
            CComPtr<ICoedge> coedge;
            CComPtr<IEdge> edge;
            // An edge is passed on once for each coedge, so one that the loop runs along twice,
            // such as a seam, is offered twice.
            if (SUCCEEDED(loop->GetCoedge(j, &coedge)) && coedge &&
                SUCCEEDED(coedge->GetEdge(&edge)) && edge)
                edges.add(edge);
        }
    }
}

void MILFace::GetAdjFaces(std::vector<MOD_FACE>& faces) const
{
    IFace* self = m_face.face();
    LONG edgeCount = 0;
    if (self == nullptr || FAILED(self->GetEdgeCount(&edgeCount)))
        return;
    for (LONG e = 0; e < edgeCount; ++e)
    {
        CComPtr<IEdge> edge;
        LONG faceCount = 0;
        if (FAILED(self->GetEdge(e, &edge)) || !edge || FAILED(edge->GetFaceCount(&faceCount)))
            continue;
        for (LONG f = 0; f < faceCount; ++f)
        {
            CComPtr<IFace> face;
            // The edge lists this face among its own faces too, and a face is not its own
            // neighbour.
            if (FAILED(edge->GetFace(f, &face)) || !face || face.IsEqualObject(self))
                continue;
            // Two faces can share several edges, yet the neighbour is entered once. The search
            // also covers what the list held before the call, so neighbours of several faces can
            // be gathered in one list without repeats.
            const bool known = std::ranges::any_of(faces, [&](const MOD_FACE& seen)
                                                   { return face.IsEqualObject(seen.face()); });
            if (!known)
                faces.emplace_back(face.p);
        }
    }
}

MOD_COEDGE MILFace::FindCommonCoEdge(const MOD_FACE& other) const
{
    IFace* self = m_face.face();
    LONG loopCount = 0;
    if (self == nullptr || other.isNULL() || FAILED(self->GetLoopCount(&loopCount)))
        return MOD_COEDGE();
    for (LONG l = 0; l < loopCount; ++l)
    {
        CComPtr<ILoop> loop;
        LONG coedgeCount = 0;
        if (FAILED(self->GetLoop(l, &loop)) || !loop || FAILED(loop->GetCoedgeCount(&coedgeCount)))
            continue;
        for (LONG c = 0; c < coedgeCount; ++c)
        {
            CComPtr<ICoedge> coedge;
            if (FAILED(loop->GetCoedge(c, &coedge)) || !coedge)
                continue;
            const MOD_COEDGE use(coedge.p);
            const MOD_FACE partner = use.partner_face();
            // The first match in loop order is returned when the faces share several edges. Inner
            // loops are searched as well, and the coedge belongs to this face, with the other face
            // across it.
            if (!partner.isNULL() && CComPtr<IFace>(partner.face()).IsEqualObject(other.face()))
                return use;
        }
    }
    // A default coedge stands for no shared edge, just as it does for a null face above.
    return MOD_COEDGE();
}
