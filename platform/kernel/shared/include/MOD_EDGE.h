// The modeller's view of a host edge.
#pragma once

#include "KernelApi.h"

#include <VoPublished.h>
#include <atlbase.h>

inline namespace FR_KERNEL_FAMILY
{
class FR_KERNEL_API MOD_EDGE
{
public:
    // A null edge.
    MOD_EDGE() = default;
    explicit MOD_EDGE(IEdge* edge);
    // The edge when the host entity is one; a null edge otherwise.
    explicit MOD_EDGE(IUnknown* entity);

    bool isNULL() const { return !m_edge; }
    // The host edge, without a new reference.
    IEdge* data() const { return m_edge; }

private:
    CComPtr<IEdge> m_edge;
};
} // namespace FR_KERNEL_FAMILY
