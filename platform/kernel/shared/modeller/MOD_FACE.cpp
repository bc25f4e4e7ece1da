/*
 * Wraps a host face and leads from it to its surface, body and outer loop. The id is fetched once,
 * at construction; the rest is asked of the host on each call, and an empty wrapper stands for
 * what cannot be had.
 */
#include "MOD_FACE.h"

#include "MOD_LOOP.h"

inline namespace FR_KERNEL_FAMILY
{
MOD_FACE::MOD_FACE(IFace* face) : m_face(face)
{
    if (m_face)
        m_face->GetId(&m_id);
}

MOD_FACE::MOD_FACE(IUnknown* entity)
{
    if (entity != nullptr &&
        SUCCEEDED(entity->QueryInterface(__uuidof(IFace), reinterpret_cast<void**>(&m_face))))
        m_face->GetId(&m_id);
}

int MOD_FACE::analytic_type() const
{
    return geometry().type();
}

MOD_SURFACE MOD_FACE::geometry() const
{
    return MOD_SURFACE(m_face);
}

MOD_BODY MOD_FACE::body() const
{
    CComPtr<IBody> body;
    if (m_face)
        m_face->GetBody(&body);
    return MOD_BODY(body);
}

MOD_LOOP MOD_FACE::external_loop() const
{
    LONG count = 0;
    if (!m_face || FAILED(m_face->GetLoopCount(&count)))
        return {};
    for (LONG i = 0; i < count; ++i)
    {
        CComPtr<ILoop> loop;
        // Starts as the kind not looked for; the first loop the host calls outer is returned.
        LONG kind = voLoopInner;
        if (SUCCEEDED(m_face->GetLoop(i, &loop)) && loop && SUCCEEDED(loop->GetLoopKind(&kind)) &&
            kind == voLoopOuter)
            return MOD_LOOP(loop);
    }
    return {};
}
} // namespace FR_KERNEL_FAMILY
