/*
 * Wraps a host edge; null or an entity of another kind leaves it empty.
 */
#include "MOD_EDGE.h"

inline namespace FR_KERNEL_FAMILY
{
MOD_EDGE::MOD_EDGE(IEdge* edge) : m_edge(edge) {}

MOD_EDGE::MOD_EDGE(IUnknown* entity)
{
    if (entity != nullptr)
        entity->QueryInterface(__uuidof(IEdge), reinterpret_cast<void**>(&m_edge));
}
} // namespace FR_KERNEL_FAMILY
