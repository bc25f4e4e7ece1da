#include "MOD_BODY.h"

#include "HostReference.h"
#include "MODENT_LIST.h"

#include <atlbase.h>

MOD_BODY::MOD_BODY() = default;

MOD_BODY::MOD_BODY(IBody* body)
{
    HoldReference(m_body, body);
}

MOD_BODY::MOD_BODY(const MOD_BODY& other) : MOD_BODY(other.m_body) {}

MOD_BODY& MOD_BODY::operator=(const MOD_BODY& other)
{
    HoldReference(m_body, other.m_body);
    return *this;
}

MOD_BODY::~MOD_BODY()
{
    DropReference(m_body);
}

void MOD_BODY::all_edges(MODENT_LIST& edges) const
{
    LONG count = 0;
    if (m_body == nullptr || FAILED(m_body->GetEdgeCount(&count)))
        return;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<IEdge> edge;
        if (SUCCEEDED(m_body->GetEdge(i, &edge)))
            edges.add(edge);
    }
}

void MOD_BODY::all_faces(MODENT_LIST& faces) const
{
    LONG count = 0;
    if (m_body == nullptr || FAILED(m_body->GetFaceCount(&count)))
        return;
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<IFace> face;
        if (SUCCEEDED(m_body->GetFace(i, &face)))
            faces.add(face);
    }
}
