// The modeller's view of a host solid body.
#pragma once

#include "KernelApi.h"

#include <VoPublished.h>
#include <atlbase.h>

inline namespace FR_KERNEL_FAMILY
{
class MODENT_LIST;

class FR_KERNEL_API MOD_BODY
{
public:
    // A null body.
    MOD_BODY() = default;
    explicit MOD_BODY(IBody* body);

    bool isNULL() const { return !m_body; }
    // The host body, without a new reference.
    IBody* data() const { return m_body; }

    // Appends the body's faces (IFace) in the host's order.
    void all_faces(MODENT_LIST& faces) const;
    // Appends the body's edges (IEdge) in the host's order.
    void all_edges(MODENT_LIST& edges) const;

    // The same host body.
    bool operator==(const MOD_BODY& other) const { return m_body.p == other.m_body.p; }
    // By the host body's pointer.
    bool operator<(const MOD_BODY& other) const;

private:
    CComPtr<IBody> m_body;
};
} // namespace FR_KERNEL_FAMILY
