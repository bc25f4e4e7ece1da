/*
 * Lists a host body's faces and edges, appending to the caller's list, and orders bodies.
 */
#include "MOD_BODY.h"

#include "HostEntities.h"

#include <functional>

inline namespace FR_KERNEL_FAMILY
{
MOD_BODY::MOD_BODY(IBody* body) : m_body(body) {}

void MOD_BODY::all_faces(MODENT_LIST& faces) const
{
    AppendEntities<IFace>(m_body.p, &IBody::GetFaceCount, &IBody::GetFace, faces);
}

void MOD_BODY::all_edges(MODENT_LIST& edges) const
{
    AppendEntities<IEdge>(m_body.p, &IBody::GetEdgeCount, &IBody::GetEdge, edges);
}

bool MOD_BODY::operator<(const MOD_BODY& other) const
{
    // std::less orders unrelated pointers reliably, which a bare < does not promise; the order
    // says nothing about geometry.
    return std::less<IBody*>()(m_body, other.m_body);
}
} // namespace FR_KERNEL_FAMILY
